#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

// printf-style formatting into a std::string.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrFormatV(const char* format, va_list args);
// Appends the formatted text to out; cheaper than building a temporary in hot writers.
void StrAppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Appends value in decimal, as "%d" writes it: for loops that write many numbers, where a
// format costs more than the digits.
void AppendDecimal(std::string& out, int64_t value);
