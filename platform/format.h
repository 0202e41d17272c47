#pragma once
#include <cstdarg>
#include <string>

// printf-style formatting into a std::string.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrFormatV(const char* format, va_list args);
// Appends the formatted text to out; cheaper than building a temporary in hot writers.
void StrAppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
