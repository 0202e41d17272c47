/*
 * Null-tolerant strstr, and a forward scan that keeps the last non-overlapping match.
 */
#include "xml2rtf/reader/string_search.h"

#include <cstring>

const char* FindSubstring(const char* text, const char* pattern)
{
    return text && pattern ? std::strstr(text, pattern) : nullptr;
}

int FindLastSubstring(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        return -1;
    int last = -1;
    // In "aaaa" with "aa" the matches start at 0 and 2, so 2 is returned, not 3.
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size()))
        last = static_cast<int>(at);
    return last;
}
