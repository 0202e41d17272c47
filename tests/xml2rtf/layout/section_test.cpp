/*
 * Tests CRtfSection on its own. The column-count constructor makes empty columns, and the band
 * constructor gives each block its own column, with the section rectangle as their union.
 * SetColumnRects shares out the section's width, and Write produces the RTF of columns and
 * paragraphs.
 */
#include "tests/xml2rtf/layout/text_elements.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/rtf/page.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using layouttest::TextElements;
using layouttest::WordRtf;
using layouttest::ColumnRects;

TEST(RtfSection, ColumnCountConstructor)
{
    EXPECT_EQ(CRtfSection(0).m_columns.GetCount(), 0);
    // A count of zero or less gives no columns.
    EXPECT_EQ(CRtfSection(-3).m_columns.GetCount(), 0);
    CRtfSection three(3);
    EXPECT_EQ(three.m_columns.GetCount(), 3);
    EXPECT_EQ(three.GetRect(), CRect());
    EXPECT_TRUE(three.m_columns.GetHead()->m_texts.IsEmpty());
}

TEST(RtfSection, BandConstructorGivesEachBlockAColumn)
{
    TextElements texts;
    DebugRtfXmlTextList band;
    CRtfXmlText* left = texts.Add(CRect(10, 100, 200, 112));
    CRtfXmlText* right = texts.Add(CRect(300, 90, 500, 110));
    TextElements::Fill(band, {left, right});
    CRtfSection section(&band);
    ASSERT_EQ(section.m_columns.GetCount(), 2);
    EXPECT_EQ(section.m_columns.GetHead()->m_texts.GetHead(), left);
    EXPECT_EQ(section.m_columns.GetTail()->m_texts.GetHead(), right);
    // Left 10 and bottom 112 come from the first block, top 90 and right 500 from the second.
    EXPECT_EQ(section.GetRect(), CRect(10, 90, 500, 112));
}

TEST(RtfSection, ColumnRectsSpanTheSection)
{
    TextElements texts;
    DebugRtfXmlTextList band;
    TextElements::Fill(band, {texts.Add(CRect(20, 100, 200, 112)), texts.Add(CRect(250, 100, 400, 112)),
                              texts.Add(CRect(450, 100, 560, 112))});
    CRtfSection section(&band);
    section.m_rect = CRect(5, 30, 600, 700);
    // With the section at (5, 30, 600, 700), the middle column runs from x 250, its own element's
    // left, to 450, the next element's. Every column takes the section's full height, the last
    // ends at its right edge, 600, and the call returns 1.
    EXPECT_EQ(section.SetColumnRects(nullptr), 1);
    // The gap after a column belongs to it; the first starts at the section's left.
    EXPECT_EQ(ColumnRects(section),
              (std::vector<CRect>{{5, 30, 250, 700}, {250, 30, 450, 700}, {450, 30, 600, 700}}));

    CRtfSection single(1);
    single.m_rect = CRect(5, 30, 600, 700);
    single.SetColumnRects(nullptr);
    EXPECT_EQ(ColumnRects(single), (std::vector<CRect>{{5, 30, 600, 700}}));
}

TEST(RtfSection, TwoColumnsWriteDefinitionsAndAColumnBreak)
{
    TextElements texts;
    CRtfPage page(nullptr, 1);
    DebugRtfXmlTextList band;
    CRtfXmlText* left = texts.Add(CRect(0, 0, 200, 12), "a");
    CRtfXmlText* right = texts.Add(CRect(300, 0, 500, 12), "b");
    TextElements::Fill(band, {left, right});
    CRtfSection section(&band);
    section.m_rect = CRect(0, 0, 550, 700);
    // Two columns write their definitions first, then each column's paragraphs, with \column
    // between them.
    EXPECT_EQ(section.Write(&page), "\\cols2\\colno1\\colw4099\\colsr-0\\colno2\\colw3416"
                                    "\\pard\\li0\\ri0\\sl-163\\slmult0 " + WordRtf(left) + "\\par"
                                    "\\column"
                                    "\\pard\\li0\\ri0\\sl-163\\slmult0 " + WordRtf(right) + "\\par");
    EXPECT_EQ(section.WriteColumnDefs(&page), "\\cols2\\colno1\\colw4099\\colsr-0\\colno2\\colw3416");
}

TEST(RtfSection, OneColumnWritesItsParagraphsOnly)
{
    TextElements texts;
    CRtfPage page(nullptr, 1);
    DebugRtfXmlTextList band;
    CRtfXmlText* line = texts.Add(CRect(50, 10, 200, 22));
    TextElements::Fill(band, {line});
    CRtfSection section(&band);
    section.m_rect = CRect(0, 10, 600, 700);
    // A single column writes no column definitions, only its paragraph.
    EXPECT_EQ(section.Write(&page), "\\pard\\li683\\ri0\\sl-163\\slmult0 " + WordRtf(line) + "\\par");
    EXPECT_EQ(CRtfSection(1).Write(&page), "") << "an empty column writes nothing";
}

} // namespace
