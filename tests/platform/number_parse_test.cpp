/*
 * Tests ParseInt32 and ParseDouble, which skip leading white space and read the number that starts
 * there. Both ignore whatever follows and give 0 when no number starts.
 */
#include "platform/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ParseInt32, ClampsAndStopsLikeAtol)
{
    // Out-of-range values clamp instead of wrapping, e.g. "2147483648" gives 2147483647 and
    // "-2147483649" gives INT32_MIN. Leading zeros never count towards overflow.
    const struct { const char* text; int32_t value; } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"  \t12", 12},
        {"12px", 12},
        {"3.9", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999999", 2147483647},
        {"-99999999999999999999999999", INT32_MIN},
        {"0000000000000000000000012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseDouble, ReadsTheLeadingNumberLikeAtofInTheCLocale)
{
    // An exponent that underflows gives 0, and one that overflows gives infinity with its sign, as
    // in "-1e999". "+-3" gives 0, since only one sign may lead.
    const struct { const char* text; double value; } cases[] = {
        {"0", 0},
        {"2000", 2000},
        {"-0.1875", -0.1875},
        {"+8.5", 8.5},
        {"  \t12.25 cm", 12.25},
        {"3e2]", 300},
        {"1.5E-3", 0.0015},
        {"-0", 0},
        {"", 0},
        {"cm", 0},
        {"-", 0},
        {"+-3", 0},
        {"1e-999", 0},
        {"-1e999", -HUGE_VAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDouble(c.text), c.value) << '"' << c.text << '"';
}
