/*
 * Tests the font side of the text output. HtmlColorValue turns colour fractions into a lowercase
 * hex string, and HtmlFont reads bold and italic from a font name and compares fonts.
 * HtmlFontTable numbers distinct fonts in order of first use, maps a few exact family names and
 * writes each font's fontspec line.
 */
#include <gtest/gtest.h>

#include "converter/text/color_value.h"
#include "converter/text/font.h"
#include "converter/text/font_table.h"

namespace {

TEST(HtmlColorValue, ScalesFractionsAndWritesLowerCaseHex)
{
    struct Case {
        double r, g, b;
        const char* hex;
    };
    // Each fraction is multiplied by 255 and truncated: 0.5 gives 127 (7f), 0.1 gives 25 (19), and
    // 0.999 gives 254 (fe).
    const Case cases[] = {
        {0, 0, 0, "#000000"},
        {1, 0, 0, "#ff0000"},
        {0.5, 0.5, 0.5, "#7f7f7f"},
        {0.1, 0.2, 0.999, "#1933fe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlColorValue(c.r, c.g, c.b).ToHex(), c.hex);
}

TEST(HtmlColorValue, AComponentPast255MakesItBlack)
{
    testing::internal::CaptureStdout();
    // 1.01 scales to about 257.6, past 255. The error goes to stdout, and all three components
    // become 0, not only the bad one.
    HtmlColorValue bad(0.5, 1.01, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : Bad color \n");
    EXPECT_EQ(bad.ToHex(), "#000000");
}

TEST(HtmlFont, TakesBoldAndItalicFromTheName)
{
    struct Case {
        const char* name;
        bool bold, italic;
    };
    // Matching ignores case and looks inside the name, so TIMES-ITALIC is italic, Oblique counts
    // as italic, and Blacksmith counts as bold through Black.
    const Case cases[] = {
        {"Arial", false, false},
        {"Arial,BoldItalic", true, true},
        {"Helvetica-Oblique", false, true},
        {"Arial-Black", true, false},
        {"ABCDEF+TimesNewRomanPS-BoldMT", true, false},
        {"TIMES-ITALIC", false, true},
        {"Blacksmith", true, false},
    };
    for (const Case& c : cases) {
        HtmlFont font(std::string(c.name), 10, 0, 0, 0);
        EXPECT_EQ(font.IsBold(), c.bold) << c.name;
        EXPECT_EQ(font.IsItalic(), c.italic) << c.name;
    }
    // A font without a name is not bold and takes the face Times New Roman.
    HtmlFont nameless(std::nullopt, 10, 0, 0, 0);
    EXPECT_FALSE(nameless.IsBold());
    EXPECT_EQ(nameless.FaceName(), "Times New Roman");
}

TEST(HtmlFont, IsSameComparesNameSizeAndColour)
{
    // After the name come size, then red, green and blue, as the #ff0000 from FontSpec below
    // shows. IsSame needs all of these and the exact name, subset prefix included.
    HtmlFont base(std::string("Arial"), 10, 1, 0, 0);
    EXPECT_TRUE(base.IsSame(HtmlFont(std::string("Arial"), 10, 1, 0, 0)));
    EXPECT_FALSE(base.IsSame(HtmlFont(std::string("Arial"), 11, 1, 0, 0)));
    EXPECT_FALSE(base.IsSame(HtmlFont(std::string("Arial"), 10, 0, 0, 0)));
    EXPECT_FALSE(base.IsSame(HtmlFont(std::string("ABCDEF+Arial"), 10, 1, 0, 0)));
    EXPECT_FALSE(base.IsSame(HtmlFont(std::nullopt, 10, 1, 0, 0)));
}

TEST(HtmlFontTable, NumbersFontsInOrderOfFirstUse)
{
    HtmlFontTable table;
    // Add returns the id of an equal font already in the table, or else the next id. A change of
    // colour alone makes a new font, id 2.
    EXPECT_EQ(table.Add(HtmlFont(std::string("A"), 10, 0, 0, 0)), 0);
    EXPECT_EQ(table.Add(HtmlFont(std::string("B"), 10, 0, 0, 0)), 1);
    EXPECT_EQ(table.Add(HtmlFont(std::string("A"), 10, 0, 0, 0)), 0);
    EXPECT_EQ(table.Add(HtmlFont(std::string("A"), 10, 1, 0, 0)), 2);
    EXPECT_EQ(table.Add(HtmlFont(std::string("B"), 10, 0, 0, 0)), 1);
    EXPECT_EQ(table.Count(), 3);
}

TEST(HtmlFontTable, FontSpecLine)
{
    HtmlFontTable table;
    table.Add(HtmlFont(std::string("ABCDEF+Arial,Bold"), 12, 1, 0, 0));
    table.Add(HtmlFont(std::string("symbolmt"), 9, 0, 0, 0));
    // CR and LF in the name each become a space, while the tab and the markup stay as they are.
    table.Add(HtmlFont(std::string("Bad\r\n\t<text top=\"1\">"), 9, 0, 0, 0));
    table.Add(HtmlFont(std::nullopt, 9, 0, 0, 0));
    EXPECT_EQ(table.FontSpec(0),
              "<fontspec id=\"0\" size=\"12\" family=\"ABCDEF+Arial,Bold\" alternate=\"\" color=\"#ff0000\">");
    // symbolmt is written as the family Symbol, but font 0 keeps its subset prefix.
    EXPECT_EQ(table.FontSpec(1), "<fontspec id=\"1\" size=\"9\" family=\"Symbol\" alternate=\"\" color=\"#000000\">");
    // A line end in a name must not start a line of its own.
    EXPECT_EQ(table.FontSpec(2),
              "<fontspec id=\"2\" size=\"9\" family=\"Bad  \t<text top=\"1\">\" alternate=\"\" color=\"#000000\">");
    EXPECT_EQ(table.FontSpec(3),
              "<fontspec id=\"3\" size=\"9\" family=\"Times New Roman\" alternate=\"\" color=\"#000000\">");
}

TEST(HtmlFontTable, MapsOnlyTheExactLowerCaseNames)
{
    // Only the exact lowercase names are mapped; any other case, or a subset prefix, leaves the
    // name as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"symbolmt", "Symbol"},       {"wingdings", "Wingdings"}, {"wingdings3", "Wingdings 3"},
        {"wingdings2", "Wingdings 2"}, {"SymbolMT", "SymbolMT"},   {"Wingdings", "Wingdings"},
        {"wingdings4", "wingdings4"}, {"ABCDEF+symbolmt", "ABCDEF+symbolmt"},
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(HtmlFontTable::MapFamily(name), family) << name;
}

} // namespace
