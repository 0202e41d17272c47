#pragma once
#include <string>

// The text as the converter's files store it: every line feed preceded by a carriage return.
inline std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
