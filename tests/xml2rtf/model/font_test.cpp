/*
 * Tests the font record: SetName drops a subset tag ending in "+" and turns commas into dashes,
 * SetSize keeps the low sixteen bits and turns 0 into 10, and a new font has size 10, number 0 and
 * no table entry or colour.
 */
#include "tests/xml2rtf/font_environment.h"
#include "xml2rtf/model/font.h"
#include "xml2rtf/model/font_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RtfFont, SetNameDropsTheSubsetPrefixAndCommas)
{
    struct Case {
        const char* name;
        const char* stored;
        bool result;
    } cases[] = {
        {"ABCDEF+Arial,Bold", "Arial-Bold", true},
        {"+Arial", "+Arial", true}, // a "+" at the start is no prefix
        {"Times New Roman", "Times New Roman", true},
        {"A+B+C", "B+C", true},
        {"Arial,Bold,Italic", "Arial-Bold-Italic", true},
        {"ABCDEF+", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        CRtfFont font;
        font.m_strName = "old";
        // m_strName starts as "old" to show that even a failing SetName overwrites it with the
        // empty string.
        EXPECT_EQ(font.SetName(c.name), c.result) << c.name;
        EXPECT_EQ(font.m_strName, c.stored) << c.name;
    }
}

TEST(RtfFont, SetSizeKeepsSixteenBitsAndNeverZero)
{
    struct Case {
        int32_t value;
        int32_t size;
    } cases[] = {{12, 12}, {0, 10}, {65536, 10}, {70000, 4464}, {-1, 65535}, {65535, 65535}, {2147483647, 65535}};
    // For example 70000 − 65536 = 4464, 65536 cuts to 0 and so becomes 10, and both −1 and
    // 2147483647 keep 0xFFFF, which is 65535.
    for (const Case& c : cases) {
        CRtfFont font;
        font.SetSize(c.value);
        EXPECT_EQ(font.m_nSize, c.size) << c.value;
    }
}

TEST(RtfFont, Defaults)
{
    CRtfFont font;
    EXPECT_EQ(font.GetName(), "");
    EXPECT_EQ(font.m_nNumber, 0);
    EXPECT_EQ(font.m_nSize, 10);
    EXPECT_FALSE(font.m_entry);
    EXPECT_FALSE(font.m_color);
    font.SetAlternate("Alt");
    EXPECT_EQ(font.GetAlternate(), "Alt");
}

} // namespace
