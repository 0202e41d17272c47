#include "platform/number_parse.h"

#include <charconv>
#include <limits>

namespace {

// Leading white space and one sign, as atol and atof skip them; true for "-".
bool SkipBlanksAndSign(std::string_view text, size_t& i)
{
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

} // namespace

int32_t ParseInt32(std::string_view text)
{
    size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    // Accumulate the magnitude with a ceiling just past the int32 range, so long digit runs cannot overflow.
    constexpr int64_t ceiling = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > ceiling)
            magnitude = ceiling;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

double ParseDouble(std::string_view text)
{
    size_t i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    // from_chars takes no sign of its own but "-", and no "+".
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return 0;
    double value = 0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (end == first)
        return 0;
    // Out of range: too small gives 0, too large infinity, as atof does.
    if (error == std::errc::result_out_of_range) {
        const std::string_view number(first, end - first);
        const size_t e = number.find_first_of("eE");
        const bool underflow = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}
