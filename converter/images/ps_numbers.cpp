/*
 * Reads the page PostScript's bracketed number lists. WithoutBrackets strips the brackets,
 * SplitAtBlanks cuts the text into views, and ReadNumbers converts up to six of them, while
 * TruncateToInt turns doubles into clamped int32 values.
 */
#include "converter/images/ps_numbers.h"

#include "platform/number_parse.h"

#include <cmath>
#include <limits>

namespace psimage {

std::vector<std::string_view> SplitAtBlanks(std::string_view text)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        // Only spaces separate tokens, so a tab stays inside one; "  1  2 " gives {"1", "2"}.
        while (i < text.size() && text[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

std::string WithoutBrackets(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '[' && c != ']')
            out += c;
    return out;
}

void ReadNumbers(std::string_view text, float values[6])
{
    // The token views point into plain, which must outlive them while they are parsed.
    const std::string plain = WithoutBrackets(text);
    const std::vector<std::string_view> tokens = SplitAtBlanks(plain);
    // Tokens past the sixth are ignored: "[1 0 0 1 5 7 9]" fills 1 0 0 1 5 7.
    for (size_t i = 0; i < tokens.size() && i < 6; ++i)
        values[i] = static_cast<float>(ParseDouble(tokens[i]));
}

int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    // The truncated value is compared before the cast so that out-of-range values never reach it:
    // 3e9 gives 2147483647, and -2.7 gives -2.
    if (t <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (t >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(t);
}

} // namespace psimage
