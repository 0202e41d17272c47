#pragma once
// Number lists of the page PostScript as the image filter reads them: "[a b c d e f]" texts,
// split at blanks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace psimage {

// The tokens of text between runs of blanks.
std::vector<std::string_view> SplitAtBlanks(std::string_view text);

// text without any "[" or "]".
std::string WithoutBrackets(std::string_view text);

// Reads up to six numbers of a bracketed list, in order, into values; the ones the text lacks
// keep what they hold.
void ReadNumbers(std::string_view text, float values[6]);

// Truncated toward zero, clamped to the int32 range (not a number gives 0).
int32_t TruncateToInt(double value);

} // namespace psimage
