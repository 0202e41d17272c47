/*
 * Tests the page's reading-order steps. SortLinesByTop builds a separate list of the line
 * builder's lines, ordered by top, and flags each line kOrdered. GatherBand takes blocks from a
 * position in such a list into a band and merges neighbours that continue each other. BuildFlow
 * runs over a whole ordered list and flags every line kInBand. Lines made by Line() also land in
 * the builder's Lines list, so tests check that list as well as the ordered one, and looped cases
 * call ClearPage so each starts from an empty page.
 */
#include "tests/xml2rtf/layout/layout_fixture.h"

#include <algorithm>

namespace {

using ReadingOrder = LayoutTest;

// Ties do not keep reading order: tops {100, 100, 50} come out as the 50 line, then the second
// 100, then the first. A negative top sorts after every other line, while a top of 0 stays first.
TEST_F(ReadingOrder, SortLinesByTop)
{
    struct Case {
        const char* name;
        std::vector<int32_t> tops; // in reading order
        std::vector<int> order;    // indexes into tops, top line first
    } cases[] = {
        {"middle, top, bottom", {200, 100, 300}, {1, 0, 2}},
        {"equal tops: the reverse of reading", {100, 100, 50}, {2, 1, 0}},
        {"a top of 0 is replaced by the next line", {0, 100, 300}, {0, 1, 2}},
        {"a negative top counts as the lowest", {-5, 100, 300}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        ClearPage();
        std::vector<CRtfXmlText*> lines;
        for (int32_t top : c.tops)
            lines.push_back(Line({100, top, 200, top + 20}));
        TSafeHandle<DebugRtfXmlTextList> ordered = m_page.SortLinesByTop();
        ASSERT_TRUE(ordered) << c.name;
        std::vector<CRtfXmlText*> expected;
        for (int index : c.order)
            expected.push_back(lines[index]);
        EXPECT_EQ(Elements(ordered.Get()), expected) << c.name;
        for (CRtfXmlText* line : lines)
            EXPECT_TRUE(line->m_nFlags & CRtfXmlText::kOrdered) << c.name;
        EXPECT_EQ(Elements(&Builder().Lines), lines) << c.name; // the builder's list stays as read
        // SortLinesByTop hands back a new list on each call, which the test deletes before the
        // next case.
        delete ordered.Get();
    }
}

TEST_F(ReadingOrder, NoLinesNoOrder)
{
    // With no builder, and with a builder holding no lines, there is nothing to sort, so no list
    // comes back; BuildFlow gives 0 for a null list and for an empty one.
    EXPECT_FALSE(m_page.SortLinesByTop());
    Builder();
    EXPECT_FALSE(m_page.SortLinesByTop());
    EXPECT_EQ(m_page.BuildFlow({}), 0);
    DebugRtfXmlTextList empty;
    EXPECT_EQ(m_page.BuildFlow(&empty), 0);
}

// Each case lists blocks in the order of the ordered list; the band gathered from its head.
TEST_F(ReadingOrder, GatherBand)
{
    // In "barely touching" the second block's top at 119 reaches 1 unit into the first block's
    // bottom at 120, so it is moved down to 120..140, keeping its height, and the position stops
    // at it. In "continuing, lower" a 5-unit gap and tops 2 apart merge the second block into the
    // first, whose layout becomes their union, 100..300 by 100..122.
    struct Case {
        const char* name;
        std::vector<CRect> blocks;
        std::vector<int> band;          // indexes into blocks, in band order
        int next;                       // the block the position stops at; -1 past the end
        // layouts[i] and members[i] are checked only for the indexes listed; members[i] is block
        // i's m_members in list order.
        std::vector<CRect> layouts = {}; // every block's layout afterwards, when it changes
        std::vector<std::vector<int>> members = {};
    } cases[] = {
        {"barely touching: pushed below the band, starting the next",
         {{100, 100, 200, 120}, {100, 119, 200, 139}}, {0}, 1,
         {{100, 100, 200, 120}, {100, 120, 200, 140}}},
        {"side by side, ordered by left", {{300, 100, 400, 120}, {100, 100, 200, 120}}, {1, 0}, -1},
        {"centre within a block of the band: the next line of a column",
         {{100, 100, 300, 120}, {150, 110, 250, 130}}, {0}, 1},
        {"centre above a taller block, ending above its bottom", {{100, 100, 200, 200}, {300, 50, 400, 110}}, {0}, 1},
        {"centre below a block, starting below its top", {{100, 100, 200, 120}, {300, 110, 400, 150}}, {0}, 1},
        {"beside a tall block, barely reaching into its bottom", {{100, 100, 200, 200}, {300, 195, 400, 205}}, {0}, 1},
        {"at or below the first block's bottom", {{100, 100, 200, 120}, {300, 120, 400, 140}}, {0}, 1},
        // Neighbours that continue each other are merged.
        {"continuing, lower", {{100, 100, 200, 120}, {205, 102, 300, 122}}, {0}, -1,
         {{100, 100, 300, 122}, {205, 102, 300, 122}}, {{1}, {}}},
        {"continuing, higher", {{100, 105, 200, 125}, {205, 100, 300, 120}}, {0}, -1,
         {{100, 100, 300, 125}, {205, 100, 300, 120}}, {{1}, {}}},
        {"continuing, level", {{100, 100, 200, 120}, {195, 100, 300, 120}}, {0}, -1,
         {{100, 100, 300, 120}, {195, 100, 300, 120}}, {{1}, {}}},
        {"close but overlapping only half its height", {{100, 100, 200, 120}, {205, 110, 300, 130}}, {0, 1}, -1},
        {"ten units apart", {{100, 100, 200, 120}, {210, 100, 300, 120}}, {0, 1}, -1},
        {"a chain merges into the first", {{100, 100, 200, 120}, {205, 100, 300, 120}, {305, 100, 400, 120}},
         {0}, -1, {{100, 100, 400, 120}, {205, 100, 300, 120}, {305, 100, 400, 120}}, {{2, 1}, {}, {}}},
    };
    for (const Case& c : cases) {
        ClearPage();
        DebugRtfXmlTextList ordered;
        std::vector<CRtfXmlText*> blocks;
        for (const CRect& box : c.blocks) {
            blocks.push_back(Line(box));
            ordered.AddTail(blocks.back());
        }
        DebugRtfXmlTextList band;
        DebugRtfXmlTextList::Position position = ordered.GetHeadPosition();
        m_page.GatherBand(position, &ordered, band);

        std::vector<CRtfXmlText*> expected;
        for (int index : c.band)
            expected.push_back(blocks[index]);
        EXPECT_EQ(Elements(&band), expected) << c.name;
        // A null position means GatherBand ran past the end of the list.
        EXPECT_EQ(position ? position.Get()->data : nullptr, c.next < 0 ? nullptr : blocks[c.next]) << c.name;
        for (size_t i = 0; i < c.layouts.size(); ++i)
            EXPECT_EQ(blocks[i]->LayoutRect(), c.layouts[i]) << c.name << " block " << i;
        // In the chain case block 2, merged last, comes before block 1 in the first block's
        // members.
        for (size_t i = 0; i < c.members.size(); ++i) {
            std::vector<CRtfXmlText*> members;
            for (int index : c.members[i])
                members.push_back(blocks[index]);
            EXPECT_EQ(Elements(blocks[i]->m_members.Get()), members) << c.name << " block " << i;
        }
        // Merged blocks leave the ordered list and the builder's lines.
        std::vector<CRtfXmlText*> remaining;
        // Any block named in some members list counts as merged; the rest must remain, in order,
        // in both lists.
        for (size_t i = 0; i < blocks.size(); ++i) {
            bool merged = false;
            for (const std::vector<int>& members : c.members)
                merged = merged || std::find(members.begin(), members.end(), int(i)) != members.end();
            if (!merged)
                remaining.push_back(blocks[i]);
        }
        EXPECT_EQ(Elements(&ordered), remaining) << c.name;
        EXPECT_EQ(Elements(&Builder().Lines), remaining) << c.name;
    }
}

// A block merged into another brings its own members along: p's members become n followed by n's
// inner element, and n's own list is left empty.
TEST_F(ReadingOrder, MergedBlockHandsOnItsMembers)
{
    CRtfXmlText* p = Line({100, 100, 200, 120});
    CRtfXmlText* n = Line({205, 100, 300, 120});
    CRtfXmlText* inner = Text({250, 100, 300, 120});
    n->m_members = new DebugRtfXmlTextList;
    n->m_members->AddTail(inner);
    DebugRtfXmlTextList ordered;
    ordered.AddTail(p);
    ordered.AddTail(n);
    DebugRtfXmlTextList band;
    DebugRtfXmlTextList::Position position = ordered.GetHeadPosition();
    m_page.GatherBand(position, &ordered, band);
    EXPECT_EQ(Elements(p->m_members.Get()), (std::vector{n, inner}));
    EXPECT_TRUE(n->m_members->IsEmpty());
}

// A block already flagged kInBand is passed over. The next block is taken and flagged, and because
// it is the last one the position ends null.
TEST_F(ReadingOrder, BandsSkipBlocksAlreadyGathered)
{
    DebugRtfXmlTextList ordered;
    CRtfXmlText* gathered = Line({100, 100, 200, 120});
    gathered->m_nFlags |= CRtfXmlText::kInBand;
    CRtfXmlText* next = Line({100, 130, 200, 150});
    ordered.AddTail(gathered);
    ordered.AddTail(next);
    DebugRtfXmlTextList band;
    DebugRtfXmlTextList::Position position = ordered.GetHeadPosition();
    m_page.GatherBand(position, &ordered, band);
    EXPECT_EQ(Elements(&band), std::vector{next});
    EXPECT_FALSE(position);
    EXPECT_TRUE(next->m_nFlags & CRtfXmlText::kInBand);
}

TEST_F(ReadingOrder, BuildFlowGathersEveryLine)
{
    std::vector<CRtfXmlText*> lines = {Line({100, 100, 200, 120}), Line({100, 130, 200, 150}),
                                       Line({300, 130, 400, 150})};
    TSafeHandle<DebugRtfXmlTextList> ordered = m_page.SortLinesByTop();
    // The page holds the same list it is asked to flow, through m_pOrderedLines.
    m_page.m_pOrderedLines = ordered.Get();
    EXPECT_EQ(m_page.BuildFlow(ordered), 1);
    for (CRtfXmlText* line : lines)
        EXPECT_TRUE(line->m_nFlags & CRtfXmlText::kInBand);
}

// A page made without a document gives an empty XML file name.
TEST_F(ReadingOrder, XmlFileNameWithoutDocument)
{
    CRtfPage page({}, 1);
    EXPECT_EQ(page.GetXmlFileName(), "");
}

} // namespace
