#pragma once
#include <string>
#include <string_view>

// A word's text as the reader stores it, in UTF-8: the stored text holds a byte for each
// character up to U+00FF, "\uc1\uNX" for every character beyond (N decimal, X the stand-in)
// and braces escaped with a backslash. The bytes 0x80 to 0x9F are read as code page 1252
// reads them, as a reader of the RTF sees them.
std::string StoredTextToUtf8(std::string_view stored);

// Appends the code point in UTF-8; one beyond Unicode as U+FFFD.
void AppendUtf8(std::string& out, char32_t code);
