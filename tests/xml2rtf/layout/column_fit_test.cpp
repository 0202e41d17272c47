// Columns as wide as the text a reader shows in them. The fake measurer sets a byte at half an
// em, so at size 10 (an em of 200 twips) every byte, the blank included, is 100 twips wide;
// a further character, a six-per-em space too, is a whole em.
#include "tests/xml2rtf/layout/layout_fixture.h"
#include "tests/xml2rtf/layout/text_elements.h"
#include "xml2rtf/layout/flowing_text.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/layout/shown_width.h"

#include <string>
#include <vector>

namespace {

using ColumnFit = LayoutTest;
using layouttest::WordRtf;
using layouttest::ColumnRects;

TEST_F(ColumnFit, ShownWidthOfALine)
{
    EXPECT_EQ(ShownLineTwips(*Text({0, 0, 40, 12}, {"abcd"}), m_document.m_fontTable), 400);
    EXPECT_EQ(ShownLineTwips(*Text({0, 0, 40, 12}, {"ab", "cd"}), m_document.m_fontTable), 400);
    // Two blanks for a gap of 10 units at size 10, each lengthened by a six-per-em space.
    CRtfXmlText* line = Text({0, 0, 20, 12}, {"ab"});
    line->m_members = new DebugRtfXmlTextList;
    line->m_members->AddTail(Text({30, 0, 50, 12}, {"cd"}));
    EXPECT_EQ(ShownLineTwips(*line, m_document.m_fontTable), 200 + 2 * (100 + 200) + 200);
    EXPECT_EQ(ShownBlankTwips(*line, m_document.m_fontTable), 100);
    EXPECT_EQ(ShownWidestWordTwips(*Text({0, 0, 80, 12}, {"ab cdef  g"}), m_document.m_fontTable), 400);
    EXPECT_EQ(ShownWidestWordTwips(*line, m_document.m_fontTable), 200);
    // Pieces written without blanks between them are one word.
    CRtfXmlText* glued = Text({0, 0, 20, 12}, {"ab"});
    glued->m_members = new DebugRtfXmlTextList;
    glued->m_members->AddTail(Text({20, 0, 40, 12}, {"cd e"}));
    EXPECT_EQ(ShownWidestWordTwips(*glued, m_document.m_fontTable), 400);
    // A table row is not measured here.
    line->m_nFlags |= CRtfXmlText::kTableRow;
    EXPECT_EQ(ShownLineTwips(*line, m_document.m_fontTable), 0);
}

TEST_F(ColumnFit, ColumnNarrowerThanItsTextTakesRoomItsNeighbourLeaves)
{
    // The left column's line is 1500 twips wide as shown; up to the next column it has 100
    // units, 1366 twips. With a blank after it and a little slack it needs 19 units more.
    const CRect section(0, 0, 300, 100);
    struct Case {
        const char* what;
        CRect right;          // the right column's line
        const char* rightText;
        std::vector<CRect> columns;
    } cases[] = {
        {"a short line on the right moves with the boundary", {100, 0, 120, 12}, "ab",
         {{0, 0, 119, 100}, {119, 0, 300, 100}}},
        {"a line on the right that already overflows gives nothing", {100, 0, 290, 12},
         "abcdefghijklmnopqrstuvwxyza", {{0, 0, 100, 100}, {100, 0, 300, 100}}},
        {"a long line on the right gives what it can", {100, 0, 290, 12}, "abcdefghijklmnopqrstuvwxy",
         {{0, 0, 108, 100}, {108, 0, 300, 100}}},
    };
    for (const Case& c : cases) {
        DebugRtfXmlTextList band;
        band.AddTail(Line({0, 0, 95, 12}, {"abcdefghijklmno"}));
        CRtfXmlText* right = Line(c.right, {c.rightText});
        band.AddTail(right);
        CRtfSection columns(&band);
        columns.m_rect = section;
        columns.SetColumnRects(&m_page);
        columns.FitColumnsToText(&m_page);
        EXPECT_EQ(ColumnRects(columns), c.columns) << c.what;
    }
}

TEST_F(ColumnFit, ColumnsWhoseTextFitsStayAsTheyAre)
{
    DebugRtfXmlTextList band;
    band.AddTail(Line({0, 0, 95, 12}, {"abcdefgh"}));
    band.AddTail(Line({100, 0, 200, 12}, {"abcdefgh"}));
    CRtfSection columns(&band);
    columns.m_rect = CRect(0, 0, 300, 100);
    const std::string written = columns.Write(&m_page);
    EXPECT_EQ(ColumnRects(columns), (std::vector<CRect>{{0, 0, 100, 100}, {100, 0, 300, 100}}));
    EXPECT_NE(written.find("\\cols2\\colno1\\colw1366\\colsr-0\\colno2\\colw2733"), std::string::npos) << written;

    // Without a document nothing is measured.
    CRtfPage alone(nullptr, 1);
    columns.FitColumnsToText(&alone);
    EXPECT_EQ(ColumnRects(columns), (std::vector<CRect>{{0, 0, 100, 100}, {100, 0, 300, 100}}));
}

TEST_F(ColumnFit, WideTextWritesWiderColumnDefinitions)
{
    DebugRtfXmlTextList band;
    band.AddTail(Line({0, 0, 95, 12}, {"abcdefghijklmno"}));
    CRtfXmlText* moved = Line({100, 0, 120, 12}, {"ab"});
    band.AddTail(moved);
    CRtfSection columns(&band);
    // A line of the right column starting beyond the new boundary keeps its place.
    CRtfXmlText* kept = Line({130, 20, 150, 32}, {"cd"});
    columns.m_columns.GetTail()->AddText(kept);
    columns.m_rect = CRect(0, 0, 300, 100);
    const std::string written = columns.Write(&m_page);
    EXPECT_NE(written.find("\\cols2\\colno1\\colw1626\\colsr-0\\colno2\\colw2473"), std::string::npos) << written;
    EXPECT_NE(written.find("\\column\\pard\\li0\\ri0\\sl-163\\slmult0 " + WordRtf(moved)), std::string::npos) << written;
    EXPECT_NE(written.find("\\pard\\li150\\ri0\\sl-273\\slmult0 " + WordRtf(kept)), std::string::npos) << written;
}

TEST_F(ColumnFit, BlockInTheGapNarrowerThanItsWordJoinsTheNextColumn)
{
    struct Case {
        const char* what;
        const char* word; // at 150, 40 units (546 twips) before the next column
        const char* columns;
    } cases[] = {
        {"a word that fits makes a column of its own", "abcde", "a | abcde | b"},
        {"a wider word joins the next column", "abcdef", "a | b abcdef"},
    };
    for (const Case& c : cases) {
        CRtfSection section(0);
        auto column = [&](CRtfXmlText* text) {
            auto* group = new CRtfParagraphs(text);
            section.m_columns.AddTail(group);
            section.m_rect = CRect::Union(section.m_rect, group->Rect());
        };
        column(Line({0, 0, 100, 12}, {"a"}));
        column(Line({190, 0, 300, 12}, {"b"}));
        DebugRtfXmlTextList band;
        band.AddTail(Line({150, 20, 160, 32}, {c.word}));
        EXPECT_EQ(section.MergeBand(&band, &Builder().Lines, &m_page), 0) << c.what;
        std::string names;
        for (CRtfSection::ColumnPosition p = section.m_columns.GetHeadPosition(); p;) {
            const CRtfParagraphs* group = section.m_columns.GetNext(p);
            if (!names.empty())
                names += " |";
            for (DebugRtfXmlTextList::Position t = group->m_texts.GetHeadPosition(); t;)
                names += (names.empty() ? "" : " ") + group->m_texts.GetNext(t)->GetText();
        }
        EXPECT_EQ(names, c.columns) << c.what;
        ClearPage();
    }
}

TEST_F(ColumnFit, BandBlockNarrowerThanItsWordIsJoinedByTheNext)
{
    struct Case {
        const char* what;
        const char* word; // at 150, 40 units (546 twips) before the next block
        int32_t columns;
        const char* second;
    } cases[] = {
        {"a word that fits keeps its column", "abcde", 3, "abcde"},
        {"a wider word and the next block make one line", "abcdef", 2, "abcdef b"},
    };
    for (const Case& c : cases) {
        TRtfFlowingText flow;
        DebugRtfXmlTextList band;
        for (CRtfXmlText* block : {Line({0, 0, 100, 12}, {"a"}), Line({150, 0, 160, 12}, {c.word}),
                                   Line({190, 0, 300, 12}, {"b"})})
            band.AddTail(block);
        DebugRtfXmlTextList lines;
        lines.AddTail(band);
        EXPECT_EQ(flow.AddFlow(&band, &lines, &m_page), 1) << c.what;
        const CRtfSection* section = flow.m_sections.GetHead();
        ASSERT_EQ(section->m_columns.GetCount(), c.columns) << c.what;
        CRtfSection::ColumnPosition p = section->m_columns.GetHeadPosition();
        section->m_columns.GetNext(p);
        CRtfXmlText* line = section->m_columns.GetNext(p)->m_texts.GetHead();
        std::string text = line->GetText();
        for (CRtfXmlText* member : Elements(line->m_members.Get()))
            text += " " + member->GetText();
        EXPECT_EQ(text, c.second) << c.what;
        EXPECT_EQ(lines.GetCount(), c.columns) << c.what << ": a joined block leaves the lines";
        ClearPage();
    }
}

} // namespace
