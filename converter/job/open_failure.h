#pragma once
#include <string>

// Why a PDF does not open as the conversion opens it.
enum class PdfOpenProblem {
    None,
    Missing,
    Folder,
    Empty,
    Unreadable,
    NeedsPassword,
    WrongPassword,
    // A file that does not begin as a PDF does (no "%PDF-" in its first 1024 bytes) and that
    // the PDF core refuses.
    NotPdf,
    // Anything else the PDF core refuses: a damaged file.
    Damaged,
};

// What keeps the PDF at path from opening; None when it opens. password is the file's
// password, or none.
PdfOpenProblem FindPdfOpenProblem(const std::string& path, const char* password);

// The problem in words: "does not exist", "is a folder", "is empty", "cannot be read", "needs
// a password", "the password is wrong", "is not a PDF file", "does not open"; empty for None.
std::string PdfOpenProblemText(PdfOpenProblem problem);

// Why the PDF at path does not open, in the words above; empty when it opens.
std::string PdfOpenFailure(const std::string& path, const char* password);
