/*
 * Tests printf-style formatting into std::string. StrFormat returns the text, StrAppendFormat adds
 * it to an existing string, and AppendDecimal appends a 64-bit integer.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Format, ShortAndLongTexts)
{
    EXPECT_EQ(StrFormat("Conversion of <%u> page started.", 7u), "Conversion of <7> page started.");
    // Longer than the formatter's first buffer: formatted a second time, into the string.
    std::string longText(3000, 'x');
    EXPECT_EQ(StrFormat("[%s]", longText.c_str()), "[" + longText + "]");
    std::string out = "a";
    StrAppendFormat(out, "%d-%s", 5, longText.c_str());
    EXPECT_EQ(out, "a5-" + longText);
}

TEST(Format, AppendDecimalWritesWhatPercentDWrites)
{
    // The values include zero, both 32-bit limits and INT64_MIN, whose magnitude no int64_t can
    // hold.
    for (int64_t value : {int64_t(0), int64_t(7), int64_t(-1), int64_t(2147483647), int64_t(-2147483647) - 1,
                          INT64_MIN}) {
        std::string out = "(";
        AppendDecimal(out, value);
        EXPECT_EQ(out, "(" + StrFormat("%lld", static_cast<long long>(value))) << value;
    }
}
