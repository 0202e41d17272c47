/*
 * Checks how CRtfParagraphs turns lines into RTF paragraphs. WriteLine emits one empty paragraph
 * for each 16 units of gap above a line, then the line's own paragraph with its indent and exact
 * height, and moves a cursor to the line's bottom. Write walks a group's elements from the group's
 * top-left corner and sets each element's page. AddText, TryAddText and Rect decide which elements
 * a group holds and the box it spans. Expected strings are built with WordRtf, so only the
 * paragraph framing is spelled out.
 */
#include "tests/xml2rtf/layout/text_elements.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/rtf/page.h"

#include <gtest/gtest.h>

namespace {

using layouttest::TextElements;
using layouttest::WordRtf;

// The empty paragraph written for each full 16 units of gap; it is the same whatever line follows.
const std::string kGap = "\\pard\\li0\\ri0\\sl-218\\slmult0 \\fs18\\cf0\\par";

// n copies of text; a zero or negative n gives an empty string.
std::string Repeat(const std::string& text, int n)
{
    std::string out;
    while (n-- > 0)
        out += text;
    return out;
}

class ParagraphsTest : public ::testing::Test {
protected:
    TextElements m_texts;
    // The page has no document; it only serves as the page each element points to.
    CRtfPage m_page{nullptr, 1};

    CRtfXmlText* Line(const CRect& box, const std::string& text = "x")
    {
        CRtfXmlText* element = m_texts.Add(box, text);
        element->m_page = &m_page;
        return element;
    }
};

TEST_F(ParagraphsTest, GapsAboveALineBecomeEmptyParagraphsOf16Units)
{
    struct Case {
        int32_t top;
        int gaps;
    } cases[] = {{0, 0}, {15, 0}, {16, 0}, {17, 1}, {31, 1}, {32, 2}, {47, 2}, {48, 3},
                 // No page is taller than 2375 units: a gap beyond that costs no more.
                 {2375, 148}, {2400, 148}, {288888888, 148}};
    // Gaps count in whole 16s: top 47 gives 2 gaps and a paragraph top of 32, so the line's
    // paragraph is 47 + 12 − 32 = 27 units high. From top 2375 onward the count stays at 148,
    // since 148 × 16 = 2368.
    for (const Case& c : cases) {
        CRtfParagraphs group;
        CRtfXmlText* line = Line(CRect(0, c.top, 100, c.top + 12));
        CPoint cursor{0, 0};
        const int32_t paragraphTop = 16 * c.gaps;
        const std::string height = std::to_string(XmlToTwips(c.top + 12 - paragraphTop));
        EXPECT_EQ(group.WriteLine(line, cursor),
                  Repeat(kGap, c.gaps) + "\\pard\\li0\\ri0\\sl-" + height + "\\slmult0 " + WordRtf(line) + "\\par")
            << c.top;
        // The cursor moves to the line's bottom and keeps its x.
        EXPECT_EQ(cursor, (CPoint{0, c.top + 12}));
        EXPECT_EQ(line->m_nParagraphTop, paragraphTop);
    }
}

TEST_F(ParagraphsTest, IndentFromTheGroupsLeftEdge)
{
    CRtfParagraphs group;
    CPoint cursor{100, 0};
    CRtfXmlText* indented = Line(CRect(110, 0, 200, 12));
    // The indent is measured from the cursor's x: 110 − 100 = 10 units, written li136. The 12-unit
    // height is written sl-163.
    EXPECT_EQ(group.WriteLine(indented, cursor), "\\pard\\li136\\ri0\\sl-163\\slmult0 " + WordRtf(indented) + "\\par");

    // Left of the group: no indent, and its empty paragraphs one unit in.
    CRtfXmlText* outside = Line(CRect(90, 30, 200, 42));
    // The cursor now sits at 12, so the gap to 30 is 18: one empty paragraph of 16, leaving the
    // line's paragraph 42 − 28 = 14 units high.
    EXPECT_EQ(group.WriteLine(outside, cursor), "\\pard\\li13\\ri0\\sl-218\\slmult0 \\fs18\\cf0\\par"
                                                "\\pard\\li0\\ri0\\sl-191\\slmult0 " + WordRtf(outside) + "\\par");
}

TEST_F(ParagraphsTest, LineAboveTheCursorGetsNoNegativeHeight)
{
    CRtfParagraphs group;
    CPoint cursor{0, 100};
    CRtfXmlText* line = Line(CRect(0, 50, 100, 60));
    // A line ending above the cursor gets sl0 instead of a negative height, and the cursor still
    // moves up to its bottom, 60.
    EXPECT_EQ(group.WriteLine(line, cursor), "\\pard\\li0\\ri0\\sl0\\slmult0 " + WordRtf(line) + "\\par");
    EXPECT_EQ(cursor.y, 60);

    CRtfXmlText* flat = Line(CRect(0, 60, 100, 60));
    // A zero-height line at the cursor is written sl-0, unlike the sl0 of the clamped case.
    EXPECT_EQ(group.WriteLine(flat, cursor), "\\pard\\li0\\ri0\\sl-0\\slmult0 " + WordRtf(flat) + "\\par");
}

TEST_F(ParagraphsTest, EmptyTextStillMovesTheCursorAndWritesItsGaps)
{
    CRtfParagraphs group;
    CPoint cursor{0, 0};
    CRtfXmlText* empty = Line(CRect(0, 40, 100, 52), "");
    // An element without text writes only its gap paragraphs, two for 40 units, and no paragraph
    // of its own.
    EXPECT_EQ(group.WriteLine(empty, cursor), kGap + kGap);
    EXPECT_EQ(cursor.y, 52);
}

TEST_F(ParagraphsTest, TableRowLineIsWrappedAsARow)
{
    CRtfParagraphs group;
    CPoint cursor{0, 0};
    CRtfXmlText* row = Line(CRect(10, 0, 100, 12));
    row->m_nFlags |= CRtfXmlText::kTableRow;
    // With the table-row flag the line is wrapped in a row group instead of a paragraph; trleft136
    // is the same 10-unit indent from the cursor.
    EXPECT_EQ(group.WriteLine(row, cursor),
              "{\\trowd\\trleft136\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 " + WordRtf(row) +
                  "\\row}");
}

TEST_F(ParagraphsTest, WriteStartsAtTheGroupsTopLeftAndSetsThePage)
{
    TextElements texts;
    CRtfXmlText* first = texts.Add(CRect(20, 40, 100, 52));
    CRtfXmlText* second = texts.Add(CRect(20, 52, 100, 64));
    CRtfParagraphs group(first);
    group.AddText(second);
    group.SetTop(0);
    group.SetLeft(10);
    // Top 0 and left 10 set the start. The first line, at 40, gets two gaps and a 20-unit
    // paragraph (52 − 32). The second sits right under it, 12 high. Both lines are indented 20 −
    // 10.
    EXPECT_EQ(group.Write(&m_page), "\\pard\\li136\\ri0\\sl-218\\slmult0 \\fs18\\cf0\\par"
                                    "\\pard\\li136\\ri0\\sl-218\\slmult0 \\fs18\\cf0\\par"
                                    "\\pard\\li136\\ri0\\sl-273\\slmult0 " + WordRtf(first) + "\\par"
                                    "\\pard\\li136\\ri0\\sl-163\\slmult0 " + WordRtf(second) + "\\par");
    EXPECT_EQ(first->m_page.Get(), &m_page);
    EXPECT_EQ(second->m_page.Get(), &m_page);
    // A group without elements writes nothing.
    EXPECT_EQ(CRtfParagraphs().Write(&m_page), "");
}

TEST_F(ParagraphsTest, RectangleFollowsTheElements)
{
    TextElements texts;
    CRtfXmlText* block = texts.Add(CRect(10, 10, 50, 20));
    auto* members = new DebugRtfXmlTextList;
    members->AddTail(texts.Add(CRect(60, 10, 90, 20)));
    block->m_members = members;
    CRtfParagraphs group(block);
    EXPECT_EQ(group.m_texts.GetCount(), 1) << "member lines stay with their line";
    // The group's box is the block's text box alone; its member at 60 to 90 does not widen it.
    EXPECT_EQ(group.Rect(), CRect(10, 10, 50, 20));
    EXPECT_EQ(group.AddText(texts.Add(CRect(0, 30, 40, 40))), 1);
    EXPECT_EQ(group.Rect(), CRect(0, 10, 50, 40));
    // A group made from a null element has an empty box.
    EXPECT_EQ(CRtfParagraphs(nullptr).Rect(), CRect());
}

TEST_F(ParagraphsTest, TryAddTextTakesElementsCentredAboveTheBottom)
{
    TextElements texts;
    CRtfParagraphs group(texts.Add(CRect(0, 0, 50, 20)));
    CRtfXmlText* centredAbove = texts.Add(CRect(60, 11, 80, 28)); // 9 units above the bottom, 8 below
    // An element is taken when its vertical centre lies above the group's bottom: 11 to 28 centres
    // at 19.5, above 20, and the box grows down to 28.
    EXPECT_TRUE(group.TryAddText(centredAbove));
    EXPECT_EQ(group.Rect(), CRect(0, 0, 80, 28));

    CRtfXmlText* centredOn = texts.Add(CRect(0, 20, 10, 36)); // 8 above, 8 below
    // The bottom is now 28, and 20 to 36 centres exactly on it, so it is refused. The element
    // wholly below and the null element are refused too, leaving two elements and the same box.
    EXPECT_FALSE(group.TryAddText(centredOn));
    CRtfXmlText* below = texts.Add(CRect(0, 40, 10, 50));
    EXPECT_FALSE(group.TryAddText(below));
    EXPECT_FALSE(group.TryAddText(nullptr));
    EXPECT_EQ(group.m_texts.GetCount(), 2);
    EXPECT_EQ(group.Rect(), CRect(0, 0, 80, 28));
}

TEST_F(ParagraphsTest, GetTextIsTheWordsOfEveryElement)
{
    TextElements texts;
    CRtfXmlText* a = texts.Add(CRect(0, 0, 10, 10), "a");
    CRtfXmlText* b = texts.Add(CRect(0, 10, 10, 20), "b");
    CRtfParagraphs group(a);
    group.AddText(b);
    // The text is each element's word RTF, joined in the order the elements were added.
    EXPECT_EQ(group.GetText(), WordRtf(a) + WordRtf(b));
}

} // namespace
