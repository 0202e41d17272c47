#pragma once
#include <string>

// Why the PDF at path does not open as the conversion opens it, for messages: "does not
// exist", "is a folder", "is empty", "cannot be read", "needs a password", "the password is
// wrong", "does not open"; empty when it opens. password is the file's password, or none.
std::string PdfOpenFailure(const std::string& path, const char* password);
