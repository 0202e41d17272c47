/*
 * Tests the colour table: a new table holds black as entry 0, FindColor reads six hex digits of
 * text into an entry, and colours are numbered in order of first use with no duplicates. ColorAt
 * reads the RGB values behind a position, and the HexToInt cases pin down the strtol-based parsing
 * that FindColor rests on.
 */
#include "xml2rtf/model/color_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

using Rgb = std::tuple<int, int, int>;

Rgb ColorAt(CRtfColorTable::Position position)
{
    // Dereferences the position unchecked, so callers pass only positions already known to be set.
    const RtfColorData* c = position.Get()->data;
    return {c->m_red, c->m_green, c->m_blue};
}

TEST(ColorTable, StartsWithBlack)
{
    CRtfColorTable table;
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(ColorAt(table.GetHeadPosition()), Rgb(0, 0, 0));
    EXPECT_EQ(GetColorIndex(table.GetHeadPosition()), 0);
    // An empty position also gives index 0, the same as black, so index 0 alone doesn't tell a
    // found black from no colour at all.
    EXPECT_EQ(GetColorIndex({}), 0);
}

TEST(ColorTable, FindColorReadsTheText)
{
    struct Case {
        const char* text;
        std::optional<Rgb> color;
    } cases[] = {
        {"#ff0000", Rgb(255, 0, 0)},
        {"#FF0000", Rgb(255, 0, 0)},
        {"ff0000", Rgb(255, 0, 0)},
        {"#ff#0000", Rgb(255, 0, 0)},
        {"\"#ff0000\"", Rgb(255, 0, 0)},
        {"#0a0B0c", Rgb(10, 11, 12)},
        {"#GG0000", Rgb(0, 0, 0)},   // not hex: 0
        {"#1G0000", Rgb(1, 0, 0)},   // one digit read
        {"# f0000", Rgb(15, 0, 0)},  // strtol skips the blank
        {"#-10000", Rgb(255, 0, 0)}, // -1, low 8 bits
        {"#f00", std::nullopt},
        {"#ff00000", std::nullopt},
        {"", std::nullopt},
        {"######", std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh table per case, so a failed lookup can be shown to add nothing: the count stays
        // at black's single entry.
        CRtfColorTable table;
        CRtfColorTable::Position position = table.FindColor(c.text);
        if (!c.color) {
            EXPECT_FALSE(position) << c.text;
            EXPECT_EQ(table.GetCount(), 1) << c.text;
            continue;
        }
        ASSERT_TRUE(position) << c.text;
        EXPECT_EQ(ColorAt(position), *c.color) << c.text;
    }
}

TEST(ColorTable, EachColorOnceInOrderOfFirstUse)
{
    CRtfColorTable table;
    // Indices follow first use: green becomes 1 and red 2, upper-case red finds the existing red,
    // and black finds entry 0 rather than adding a copy.
    EXPECT_EQ(GetColorIndex(table.FindColor("#00ff00")), 1);
    EXPECT_EQ(GetColorIndex(table.FindColor("#ff0000")), 2);
    EXPECT_EQ(GetColorIndex(table.FindColor("#FF0000")), 2);
    EXPECT_EQ(GetColorIndex(table.FindColor("#000000")), 0);
    // AddColor of an RGB already present returns that entry, so the count stays at 3.
    EXPECT_EQ(GetColorIndex(table.AddColor(0, 255, 0)), 1);
    EXPECT_EQ(table.GetCount(), 3);

    int number = 0;
    // Each entry's m_nNumber equals its place in the list: 0, 1, 2.
    for (CRtfColorTable::Position p = table.GetHeadPosition(); p;)
        EXPECT_EQ(table.GetNext(p)->m_nNumber, number++);
}

TEST(ColorTable, HexToIntIsStrtolBase16)
{
    struct Case {
        const char* text;
        long value;
    } cases[] = {{"ff", 255}, {"0x1f", 31}, {" a", 10}, {"-1", -1}, {"+f", 15}, {"0x", 0}, {"zz", 0}, {"7z", 7}, {"", 0}};
    // A 0x prefix, a sign and leading blanks are accepted and reading stops at the first non-hex
    // character, so "7z" gives 7 and "zz" gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
    EXPECT_EQ(HexToInt(nullptr), 0);
}

} // namespace
