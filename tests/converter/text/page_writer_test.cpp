/*
 * Checks the page writer through the lines it writes. ComputeMargins is called directly with text
 * bounds on a 918 by 1188 page. The PageElements fixture feeds runs to WritePageElements and reads
 * back the margin line and the three lines of each element: a text line, a data line and a closing
 * line. The cases show when a run continues the element before it, which differences split an
 * element, how spacing, scaling, rise and leading are written, and how linked runs are marked.
 */
#include "converter/text/page_writer.h"

#include <GlobalParams.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/text/escape_text.h"
#include "converter/text/font_table.h"
#include "converter/text/link_table.h"
#include "tests/converter/text/pdf2xml_test_util.h"

namespace {

TEST(ComputeMargins, ClampsLeftAndTopAndHalvesSmallRightAndBottom)
{
    // Each case gives text bounds and the four margins expected. Across the cases left and top
    // stay between 0 and 50, right and bottom stay at 10 or less, and only the right margin goes
    // below 0.
    struct Case {
        double minX, minY, maxX, maxY;
        int32_t left, top, bottom, right;
    };
    // Page 918 by 1188.
    const Case cases[] = {
        {30.4, 20, 900, 1180, 30, 20, 1, 4},
        {70, 80, 800, 1000, 50, 50, 10, 10},
        {0, -3, 917, 1187, 0, 0, 0, 0},
        {-5, 0.4, 100, 1186, 0, 0, 0, 10},
        // Past the right edge: a negative right margin; the bottom never goes below 0.
        {10, 10, 930, 1200, 10, 10, 0, -3},
    };
    for (const Case& c : cases) {
        HtmlMargins m = ComputeMargins(c.minX, c.minY, c.maxX, c.maxY, 918, 1188);
        EXPECT_EQ(m.left, c.left) << c.minX;
        EXPECT_EQ(m.top, c.top) << c.minY;
        EXPECT_EQ(m.bottom, c.bottom) << c.maxY;
        EXPECT_EQ(m.right, c.right) << c.maxX;
    }
}

class PageElements : public testing::Test {
protected:
    void SetUp() override
    {
        // globalParams must exist before the next line reads its text encoding, so this call comes
        // first.
        pdf2xml_test::EnsureGlobalParams();
        m_encoding = std::make_unique<EncodingBytes>(globalParams->getTextEncoding());
        // Three fonts give indexes 0 to 2, so runs may set fontIndex 1 or 2.
        m_fonts.Add(HtmlFont(std::string("Plain"), 10, 0, 0, 0));
        m_fonts.Add(HtmlFont(std::string("Bold"), 10, 0, 0, 0));
        m_fonts.Add(HtmlFont(std::string("Italic"), 10, 0, 0, 0));
    }

    static HtmlTextRun Run(const std::string& text, double xMin, double xMax, double yMin = 100, double yMax = 112,
                           double fontSize = 10)
    {
        HtmlTextRun run;
        run.fontSize = fontSize;
        // Each byte goes through unsigned char, so values above 127 become codes 128 to 255
        // instead of negative numbers.
        for (char c : text)
            run.codes.push_back(static_cast<unsigned char>(c));
        run.xMin = xMin;
        run.xMax = xMax;
        run.yMin = yMin;
        run.yMax = yMax;
        run.direction = 1;
        return run;
    }

    // The page's lines after its margin line, split for comparison.
    std::vector<std::string> Write(const std::vector<HtmlTextRun>& runs, int32_t width = 918, int32_t height = 1188)
    {
        std::string out;
        WritePageElements(runs.data(), runs.size(), width, height, m_fonts, m_links, *m_encoding, out);
        std::vector<std::string> lines = pdf2xml_test::SplitLines(out).lines;
        // The first output line is the margin line. It is kept in m_margin and removed, so index 0
        // is the first element's text line.
        m_margin = lines.empty() ? "" : lines.front();
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }

    // The element texts, in order.
    std::vector<std::string> Texts(const std::vector<HtmlTextRun>& runs)
    {
        std::vector<std::string> texts;
        std::vector<std::string> lines = Write(runs);
        // Every element takes exactly three lines, so starting at 1 and stepping by 3 lands on
        // each data line. The text is whatever follows that line's first '>'.
        for (size_t i = 1; i < lines.size(); i += 3)
            texts.push_back(lines[i].substr(lines[i].find('>') + 1));
        return texts;
    }

    HtmlFontTable m_fonts;
    HtmlLinkTable m_links;
    std::unique_ptr<EncodingBytes> m_encoding;
    std::string m_margin;
};

const char kPlainData[] =
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" cLeading=\"+0000.00\">";

TEST_F(PageElements, RunStartingWhereTheWidthEndsContinuesTheElement)
{
    std::vector<std::string> lines = Write({Run("Hello", 10, 50), Run("World", 51, 91)});
    ASSERT_EQ(lines.size(), 3u);
    // Left 10 with width 82 covers x 10 through 91, where World ends, so the width spans both
    // runs.
    EXPECT_EQ(lines[0], "<text top=\"100\" left=\"10\" width=\"82\" height=\"12\" font=\"0\" direction=\"1\" toc=\"0\" Angle=\"0\">");
    EXPECT_EQ(lines[1], std::string(kPlainData) + "HelloWorld");
    EXPECT_EQ(lines[2], "</text>");
    // Text from x 10 to 91 and y 100 to 112 gives left 10, top capped at 50, and right and bottom
    // of 10. Each margin is written with four digits.
    EXPECT_EQ(m_margin, "<margin mleft=\"0010\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">");

    // A run starting exactly at Hello's end (50) or two units past it (52) does not continue the
    // element; one starting at 51 does.
    EXPECT_EQ(Texts({Run("Hello", 10, 50), Run("World", 50, 90)}), (std::vector<std::string>{"Hello", "World"}));
    EXPECT_EQ(Texts({Run("Hello", 10, 50), Run("World", 52, 92)}), (std::vector<std::string>{"Hello", "World"}));
    // Positions are rounded before they are compared.
    EXPECT_EQ(Texts({Run("Hello", 9.6, 50.3), Run("World", 51.6, 60)}), (std::vector<std::string>{"HelloWorld"}));
    // Each continuation moves the element's end, so c still joins after b.
    EXPECT_EQ(Texts({Run("a", 10, 20), Run("b", 21, 30), Run("c", 31, 40)}), (std::vector<std::string>{"abc"}));
}

// Rounding lets a run continue an element after a gap of up to about two units: in small text
// that is a word space, which a blank keeps; a piece of a word a gap of a fifth of the font
// size or less away joins without one, and so does a run after a blank.
TEST_F(PageElements, AWordSpaceBeforeAContinuingRunIsABlank)
{
    const struct {
        double fontSize;
        const char* second;
        const char* text;
    } cases[] = {
        {7, "TO", "C TO"}, {10, "TO", "CTO"}, {7, " TO", "C TO"},
    };
    // The gap from C's end to the second run is 17.4 - 15.9 = 1.5. That is more than a fifth of 7
    // (1.4), so a blank goes in, but within a fifth of 10 (2), so none does. A second run that
    // already starts with a blank gets no second one.
    for (const auto& c : cases) {
        const std::vector<std::string> texts =
            Texts({Run("C", 10.6, 15.9, 100, 112, c.fontSize), Run(c.second, 17.4, 25, 100, 112, c.fontSize)});
        EXPECT_EQ(texts, (std::vector<std::string>{c.text})) << c.fontSize << " " << c.second;
    }
}

TEST_F(PageElements, EachOtherDifferenceStartsANewElement)
{
    // Builds the run that continues Hello in the first test, with one field changed, so only that
    // change can split the element.
    auto second = [](auto change) {
        HtmlTextRun run = Run("World", 51, 91);
        change(run);
        return run;
    };
    const std::vector<HtmlTextRun> cases[] = {
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.charSpace = 0.5; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.wordSpace = 1; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.horizScaling = 0.9; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.rise = 1; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.leading = 12; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.fontIndex = 1; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.yMin = 101; })},
        {Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.yMax = 113; })},
    };
    for (const auto& runs : cases)
        EXPECT_EQ(Texts(runs).size(), 2u) << "case " << (&runs - cases);

    // A difference that disappears in the written numbers changes nothing.
    EXPECT_EQ(Texts({Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.charSpace = 0.000001; })}).size(), 1u);
    // So does a shift that rounds away.
    EXPECT_EQ(Texts({Run("Hello", 10, 50), second([](HtmlTextRun& r) { r.yMin = 100.4; })}).size(), 1u);
}

TEST_F(PageElements, DataLineCarriesSpacingScalingStyleRiseAndLeading)
{
    HtmlTextRun run = Run("x", 10, 20);
    run.charSpace = -0.25;
    run.wordSpace = 12;
    run.horizScaling = 0.5;
    run.rise = 2;
    run.leading = 120;
    run.fontIndex = 1;
    HtmlTextRun italic = Run("y", 40, 50);
    italic.fontIndex = 2;
    italic.horizScaling = 2.5;
    std::vector<std::string> lines = Write({run, italic});
    ASSERT_EQ(lines.size(), 6u);
    // Spacing, rise and leading are multiplied by 1000: -0.25 gives -250.00 and 120 gives
    // +120000.00. Scaling is multiplied by 100 and written with three digits: 0.5 gives 050 and
    // 2.5 gives 250. Style follows the font index.
    EXPECT_EQ(lines[1], "<data cSpace=\"-250.00\" wSpace=\"+12000.00\" hScal=\"050\" style=\"1\" cRise=\"+2000.00\" "
                        "cLeading=\"+120000.00\">x");
    EXPECT_EQ(lines[4], "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"250\" style=\"2\" cRise=\"+0000.00\" "
                        "cLeading=\"+0000.00\">y");
}

TEST_F(PageElements, LeftwardAndVerticalRunsAndEmptyTexts)
{
    HtmlTextRun leftward = Run("ab", 500, 400);
    leftward.direction = 2;
    HtmlTextRun vertical = Run("up", 300, 300);
    vertical.direction = 4;
    HtmlTextRun tabs = Run("\t\t", 600, 620);
    std::vector<std::string> lines = Write({leftward, vertical, tabs});
    ASSERT_EQ(lines.size(), 9u);
    // The leftward run keeps its start x as left and gets a negative width. The vertical run,
    // whose xMin equals its xMax, gets width 1.
    EXPECT_EQ(lines[0], "<text top=\"100\" left=\"500\" width=\"-98\" height=\"12\" font=\"0\" direction=\"2\" toc=\"0\" Angle=\"0\">");
    EXPECT_EQ(lines[3], "<text top=\"100\" left=\"300\" width=\"1\" height=\"12\" font=\"0\" direction=\"4\" toc=\"0\" Angle=\"0\">");
    // Runs whose code points all drop out still form an element.
    EXPECT_EQ(lines[7], kPlainData);
}

TEST_F(PageElements, NegativeRightMarginIsWrittenUnsigned)
{
    Write({Run("wide", 10, 930)});
    // ComputeMargins gives -3 for text ending at 930. Written as an unsigned 32-bit number it
    // becomes 4294967296 - 3 = 4294967293.
    EXPECT_EQ(m_margin, "<margin mleft=\"0010\" mtop=\"0050\" mbottom=\"0010\" mright=\"4294967293\">");
}

TEST_F(PageElements, LinkedStretchesAreMarked)
{
    m_links.Add(HtmlLink(0, 0, 100, 200, "doc.xml#2"));
    HtmlTextRun a = Run("Go", 10, 20);
    a.link = 0;
    HtmlTextRun b = Run("to", 21, 30);
    b.link = 0;
    HtmlTextRun c = Run("end", 31, 40);
    HtmlTextRun d = Run("next", 200, 220);
    d.link = 0;
    // Go and to continue each other and share one anchor. end continues the element but has no
    // link, so the anchor closes before it. next is far away and opens its own element and anchor.
    EXPECT_EQ(Texts({a, b, c, d}),
              (std::vector<std::string>{"<#dsAnchor#doc.xml#2~dsAnchor#>Goto</~dsAnchor#>end",
                                        "<#dsAnchor#doc.xml#2~dsAnchor#>next</~dsAnchor#>"}));

    int index = -1;
    // A box at x 10 to 20, y 100 to 112 lies in the link's area. Moved to x 150 or to y 300 it
    // does not, and Find returns false.
    EXPECT_TRUE(m_links.Find(10, 100, 20, 112, &index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(m_links.Find(150, 100, 160, 112, &index));
    EXPECT_FALSE(m_links.Find(10, 300, 20, 310, &index));
}

} // namespace
