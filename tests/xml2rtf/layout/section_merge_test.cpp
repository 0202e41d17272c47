/*
 * Tests CRtfSection::MergeBand, which takes a band of blocks into a section's columns. A block
 * goes into the column above it, into a new column placed in a gap or past either end, or onto an
 * element already on its line; if a block cannot be placed, the band is refused. The result is 0
 * when the band is taken, 1 when it is refused and 5 for a missing or empty band. Blocks that join
 * another become its members and leave the page's line lists, which MergeFixture renders as text
 * together with the columns.
 */
#include "xml2rtf/layout/section_merge.h"

#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A last section with its columns, a band of blocks to merge, and the page's line lists,
// which hold every block and column element; the page deletes them. Elements are named by
// their text.
class MergeFixture {
public:
    // The page gets its own line builder, whose Lines list receives every element alongside
    // m_lines, so tests can see merged blocks leave both lists.
    MergeFixture() : m_page(nullptr, 1) { m_page.m_pLineBuilder = new CRtfLineBuilder; }

    CRtfXmlText* Element(const char* name, CRect rect, uint16_t size = 10)
    {
        auto* element = new CRtfXmlText;
        element->m_rcText = rect;
        // The text and layout rectangles both start as the given one; merge results are read from
        // m_rcLayout.
        element->m_rcLayout = rect;
        element->m_nFontSize = size;
        auto* word = new TRtfWord<void>(element);
        word->SetText(name);
        word->m_nFontSize = size;
        element->m_sentence.AddTail(word);
        m_lines.AddTail(element);
        m_page.m_pLineBuilder->Lines.AddTail(element);
        return element;
    }

    // A column of the section with its rectangle and elements.
    void Column(CRect rect, std::initializer_list<CRtfXmlText*> texts = {})
    {
        auto* column = new CRtfParagraphs;
        column->Rect() = rect;
        for (CRtfXmlText* text : texts)
            column->m_texts.AddTail(text);
        m_section.m_columns.AddTail(column);
        // The section's rectangle grows to cover each column added, and MergeBand widens it
        // further for blocks it places.
        m_section.m_rect = CRect::Union(m_section.m_rect, rect);
    }

    CRtfXmlText* Block(const char* name, CRect rect, uint16_t size = 10)
    {
        CRtfXmlText* block = Element(name, rect, size);
        m_band.AddTail(block);
        return block;
    }

    int32_t Merge() { return m_section.MergeBand(&m_band, &m_lines, &m_page); }

    // "a b | c": the elements of each column, columns separated by "|".
    std::string Columns() const
    {
        std::string out;
        int index = 0;
        for (auto c = m_section.m_columns.GetHeadPosition(); c; ++index) {
            const CRtfParagraphs* column = m_section.m_columns.GetNext(c);
            if (index > 0)
                out += " |";
            for (auto t = column->m_texts.GetHeadPosition(); t;)
                out += " " + column->m_texts.GetNext(t)->GetText();
        }
        return out;
    }

    static std::string Names(const DebugRtfXmlTextList* list)
    {
        std::string out;
        // A null list gives an empty string, because iteration starts from a null position.
        for (auto t = list ? list->GetHeadPosition() : DebugRtfXmlTextList::Position(); t;)
            out += (out.empty() ? "" : " ") + list->GetNext(t)->GetText();
        return out;
    }

    std::string Band() const { return Names(&m_band); }
    std::string Lines() const { return Names(&m_lines); }
    std::string BuilderLines() const { return Names(&m_page.m_pLineBuilder->Lines); }

    CRtfPage m_page;
    CRtfSection m_section{0};
    DebugRtfXmlTextList m_band;
    DebugRtfXmlTextList m_lines;
};

// Two columns with a 100-unit gap between x 100 and x 200.
const CRect kLeft(0, 0, 100, 100);
const CRect kRight(200, 0, 300, 100);

TEST(SectionMerge, EmptyBandChangesNothing)
{
    MergeFixture f;
    f.Column(kLeft);
    EXPECT_EQ(f.m_section.MergeBand({}, &f.m_lines, &f.m_page), 5);
    EXPECT_EQ(f.Merge(), 5);
    EXPECT_EQ(f.m_section.m_columns.GetCount(), 1);
}

TEST(SectionMerge, BlocksFindTheirColumns)
{
    // A block ending at 198 is put under the left column with its font size cut from 10 to 9, one
    // ending at 197 keeps size 10, and one reaching x 200 is refused. A block at 83..133 has 17 of
    // its 50 units above the column's bottom at 100, a share of 0.34, and is placed; at 82..132
    // the share is 18 of 50, 0.36, and the band is refused.
    struct Case {
        const char* what;
        CRect block;
        int32_t result;
        const char* columns;
        uint16_t size;
    } cases[] = {
        {"fills the gap between the columns", CRect(120, 110, 180, 122), 0, " | b |", 10},
        {"below the first column", CRect(10, 110, 90, 122), 0, " b |", 10},
        {"reaches the next column", CRect(50, 110, 200, 122), 1, " |", 10},
        {"ends 2 units before the next column", CRect(50, 110, 198, 122), 0, " b |", 9},
        {"ends 3 units before the next column", CRect(50, 110, 197, 122), 0, " b |", 10},
        {"left of every column", CRect(-60, 110, -10, 122), 0, " b | |", 10},
        {"after the last column", CRect(310, 110, 350, 122), 0, " | | b", 10},
        {"zero width", CRect(50, 110, 50, 122), 1, " |", 10},
        {"mostly inside the next column", CRect(150, 110, 211, 122), 0, " | b", 10},
        {"past the next column's left by its height", CRect(150, 110, 212, 122), 0, " | b", 10},
        // Overlapping the column's bottom by a share of its own height.
        {"0.34 above the bottom", CRect(10, 83, 90, 133), 0, " b |", 10},
        {"0.341 above the bottom", CRect(10, -241, 90, 759), 1, " |", 10},
        {"0.36 above the bottom", CRect(10, 82, 90, 132), 1, " |", 10},
        {"0.75 above the bottom", CRect(10, 25, 90, 125), 1, " |", 10},
        {"level and reaching the column's right", CRect(10, 95, 100, 115), 0, " b |", 9},
        // Without height any part above the bottom counts as the whole block.
        {"zero height above the bottom", CRect(10, 95, 90, 95), 0, " | b |", 10},
        {"zero height below the bottom", CRect(10, 110, 90, 110), 0, " b |", 10},
    };
    for (const Case& c : cases) {
        MergeFixture f;
        f.Column(kLeft);
        f.Column(kRight);
        CRtfXmlText* block = f.Block("b", c.block);
        EXPECT_EQ(f.Merge(), c.result) << c.what;
        EXPECT_EQ(f.Columns(), c.columns) << c.what;
        EXPECT_EQ(block->m_nFontSize, c.size) << c.what;
        // Whatever the result, the block stays in the page's line list.
        EXPECT_EQ(f.Lines(), "b") << c.what;
    }
}

// Two blocks to the right of the only column each get a column of their own, in band order, and
// the section rectangle grows from (0, 0, 100, 100) to include them.
TEST(SectionMerge, NewColumnsKeepBandOrder)
{
    MergeFixture f;
    f.Column(kLeft);
    f.Block("x", CRect(120, 110, 150, 122));
    f.Block("y", CRect(160, 110, 190, 122));
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " | x | y");
    EXPECT_EQ(f.m_section.m_rect, CRect(0, 0, 190, 122));
}

// a and b share 11 of their 12 units of height, so b joins a. It becomes a's member, gets no
// column link and leaves both line lists, and a's layout becomes their union.
TEST(SectionMerge, BlocksOfOneLineInOneColumnAreJoined)
{
    MergeFixture f;
    f.Column(kLeft);
    CRtfXmlText* a = f.Block("a", CRect(10, 110, 40, 122));
    CRtfXmlText* b = f.Block("b", CRect(45, 111, 90, 123));
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " a");
    EXPECT_EQ(MergeFixture::Names(a->m_members.Get()), "b");
    EXPECT_EQ(a->m_rcLayout, CRect(10, 110, 90, 123));
    EXPECT_FALSE(b->m_columnLink);
    EXPECT_EQ(f.Lines(), "a");
    EXPECT_EQ(f.BuilderLines(), "a");
}

// A second block starting left of the first is not joined to it, even on the same line, and
// follows it in the column.
TEST(SectionMerge, SecondBlockFurtherLeftStaysALineOfItsOwn)
{
    MergeFixture f;
    f.Column(kLeft);
    f.Block("a", CRect(45, 110, 90, 122));
    f.Block("b", CRect(10, 111, 40, 123));
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " a b");
}

// A second block for the same column, reaching further right: sharing more than 0.80000001
// of its height with the first it is part of its line; more than 0.2 and up to that refuses the
// band; 0.2 or less makes a line of its own.
TEST(SectionMerge, SecondBlockOfAColumnBySharedHeight)
{
    // Blocks 16777216 units high share 13421773 units: exactly the single-precision 0.8.
    constexpr int32_t kTall = 16777216;
    struct Case {
        const char* what;
        int32_t height;
        CRect second;
        int32_t result;
        const char* members;
        const char* columns;
    } cases[] = {
        {"0.81 of its height", 100, CRect(45, 129, 90, 229), 0, "b", " a"},
        {"0.8 of its height", 100, CRect(45, 130, 90, 230), 1, "", ""},
        {"0.80000001 of its height", kTall, CRect(45, 110 + kTall - 13421773, 90, 110 + 2 * kTall - 13421773), 1, "",
         ""},
        {"0.21 of its height", 100, CRect(45, 189, 90, 289), 1, "", ""},
        {"0.2 of its height", 100, CRect(45, 190, 90, 290), 0, "", " a b"},
    };
    for (const Case& c : cases) {
        MergeFixture f;
        f.Column(kLeft);
        // The first block's height is set per case, so the shared share is overlapping units over
        // 100. A second block at 129 shares 81 and joins, one at 130 shares 80 and refuses the
        // band, and one at 190 shares 20 and starts its own line.
        CRtfXmlText* a = f.Block("a", CRect(10, 110, 40, 110 + c.height));
        f.Block("b", c.second);
        EXPECT_EQ(f.Merge(), c.result) << c.what;
        EXPECT_EQ(MergeFixture::Names(a->m_members.Get()), c.members) << c.what;
        EXPECT_EQ(f.Columns(), c.columns) << c.what;
    }
}

TEST(SectionMerge, HalfOverlappingBlocksRefuseButEarlierJoinsStay)
{
    MergeFixture f;
    f.Column(kLeft);
    CRtfXmlText* a = f.Block("a", CRect(10, 110, 40, 122));
    f.Block("b", CRect(45, 111, 70, 123));
    f.Block("c", CRect(75, 115, 90, 127));
    EXPECT_EQ(f.Merge(), 1);
    EXPECT_EQ(MergeFixture::Names(a->m_members.Get()), "b");
    EXPECT_EQ(f.Band(), "a c");
    EXPECT_EQ(f.Columns(), "");
}

TEST(SectionMerge, LittleOverlapMakesTwoLines)
{
    MergeFixture f;
    f.Column(kLeft);
    f.Block("a", CRect(10, 110, 40, 130));
    f.Block("b", CRect(45, 126, 90, 146)); // 4 of 20 units
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " a b");
}

// The block lies left of the column's last element, on its line, so it takes that element's place.
// last becomes its member, the block's layout spans both, last leaves the line lists and the band
// ends empty.
TEST(SectionMerge, BlockLeftOfTheLineBecomesTheLine)
{
    MergeFixture f;
    CRtfXmlText* top = f.Element("top", CRect(120, 0, 200, 12));
    CRtfXmlText* last = f.Element("last", CRect(120, 80, 200, 100));
    f.Column(CRect(100, 0, 200, 100), {top, last});
    CRtfXmlText* block = f.Block("b", CRect(101, 82, 115, 98));
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " top b");
    EXPECT_EQ(MergeFixture::Names(block->m_members.Get()), "last");
    EXPECT_EQ(block->m_rcLayout, CRect(101, 80, 200, 100));
    EXPECT_EQ(f.Lines(), "top b");
    EXPECT_EQ(f.BuilderLines(), "top b");
    EXPECT_EQ(f.Band(), "");
}

// A block right of the last element joins it instead: last's members become the block followed by
// the block's own members, whose list is emptied. m, made as an element but never put in the band,
// stays in the line lists.
TEST(SectionMerge, BlockRightOfTheLineJoinsIt)
{
    MergeFixture f;
    CRtfXmlText* top = f.Element("top", CRect(100, 0, 150, 12));
    CRtfXmlText* last = f.Element("last", CRect(100, 80, 150, 100));
    CRtfXmlText* member = f.Element("m", CRect(0, 0, 0, 0));
    f.Column(CRect(100, 0, 200, 100), {top, last});
    CRtfXmlText* block = f.Block("b", CRect(160, 82, 190, 98));
    block->m_members = new DebugRtfXmlTextList;
    block->m_members->AddTail(member);
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " top last");
    EXPECT_EQ(MergeFixture::Names(last->m_members.Get()), "b m");
    EXPECT_TRUE(block->m_members->IsEmpty());
    EXPECT_EQ(last->m_rcLayout, CRect(100, 80, 190, 100));
    EXPECT_EQ(f.Lines(), "top last m");
}

TEST(SectionMerge, BlockWithinAPlainFirstLineGoesOnToTheNextColumn)
{
    MergeFixture f;
    CRtfXmlText* top = f.Element("top", CRect(0, 0, 100, 12));
    f.Column(kLeft, {top});
    f.Column(kRight);
    f.Block("b", CRect(10, 80, 90, 96));
    // Within the first line's span, which has no members: the next column is tried, and the
    // block lies left of it.
    EXPECT_EQ(f.Merge(), 0);
    EXPECT_EQ(f.Columns(), " top | b |");
}

} // namespace
