#pragma once
#include <string>
#include <string_view>

// Appends raw text (document information, font names) to a line of the pdf2xml file. A CR or
// LF would split the line and could forge element lines: each becomes a blank. A zero byte
// (information stored as UTF-16) would cut the line for any reader of C strings: it is left out.
void AppendLineSafe(std::string& out, std::string_view text);
