#pragma once
#include <cstddef>
#include <string>

// How often what stands in text, the occurrences not overlapping.
inline size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}
