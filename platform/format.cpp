/*
 * Does printf-style formatting into std::string. StrFormat and StrFormatV build a new string and
 * StrAppendFormat appends in place, all through AppendV. AppendDecimal writes an integer with
 * to_chars.
 */
#include "platform/format.h"

#include <charconv>
#include <cstdio>

namespace {

void AppendV(std::string& out, const char* format, va_list args)
{
    // Large enough for nearly every text the writers format, so each is formatted only once.
    char buffer[1024];
    va_list copy;
    // The first pass consumes only a copy, so args is still unused if the text overflows the stack
    // buffer and must be formatted a second time.
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<size_t>(n));
        return;
    }
    size_t old = out.size();
    // One extra byte for the NUL that vsnprintf writes, trimmed off below. For example, n = 2000
    // grows out by 2001 and then shrinks to old + 2000.
    out.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + old, static_cast<size_t>(n) + 1, format, args);
    out.resize(old + static_cast<size_t>(n));
}

} // namespace

std::string StrFormatV(const char* format, va_list args)
{
    std::string out;
    AppendV(out, format, args);
    return out;
}

std::string StrFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = StrFormatV(format, args);
    va_end(args);
    return out;
}

void StrAppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendV(out, format, args);
    va_end(args);
}

void AppendDecimal(std::string& out, int64_t value)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}
