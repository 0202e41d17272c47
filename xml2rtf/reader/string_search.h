#pragma once
#include <string_view>

// The first occurrence of the pattern in the text, or null (strstr).
const char* FindSubstring(const char* text, const char* pattern);

// Index of the last occurrence of the pattern, searching from the start with each search
// beginning where the previous occurrence ended (occurrences never overlap); -1 when none.
int FindLastSubstring(std::string_view text, std::string_view pattern);
