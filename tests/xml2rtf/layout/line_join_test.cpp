#include "tests/xml2rtf/layout/layout_fixture.h"

#include <optional>

namespace {

using LineJoin = LayoutTest;

constexpr CRect kLine(100, 100, 200, 120);

TEST_F(LineJoin, Cases)
{
    // lineText and lineLayout both default to kLine, so cases that change only one of them test
    // the text box against the layout box. member adds one existing member, and emptyMemberList
    // gives the line a list with no members.
    struct Case {
        const char* name;
        CRect element;
        bool joined;
        int32_t where;
        CRect lineText = kLine;
        CRect lineLayout = kLine;
        std::optional<CRect> member = std::nullopt;
        std::optional<CRect> cut = std::nullopt; // the element's box after a refusal
        bool emptyMemberList = false;
    } cases[] = {
        {"wholly above", {100, 70, 150, 100}, false, 1},
        {"wholly below", {100, 120, 150, 140}, false, 2},
        // Top case: the element reaches above the line.
        {"level, after the line", {210, 100, 250, 120}, true, 0},
        {"level, 30 after the line", {230, 100, 280, 120}, true, 0},
        {"level, 31 after the line", {231, 100, 280, 120}, false, 0},
        {"barely reaching into the line: cut and above", {210, 85, 250, 105}, false, 1, kLine, kLine, {},
         CRect(210, 85, 250, 100)},
        {"a line with an empty member list: its box counts", {270, 100, 280, 120}, true, 0, kLine,
         {100, 100, 250, 120}, {}, {}, true},
        {"a line without members: its text counts", {270, 100, 280, 120}, false, 0, kLine,
         {100, 100, 250, 120}},
        {"barely reaching into the line's own text", {210, 75, 250, 105}, false, 0, {100, 100, 200, 120},
         {100, 80, 200, 120}, {}, {}, true},
        {"a member starts near its bottom", {150, 70, 210, 104}, false, 0, {100, 80, 200, 100},
         {100, 80, 300, 120}, CRect(220, 100, 300, 120)},
        {"a member near its bottom ends before it", {310, 70, 350, 104}, true, 0, {100, 80, 200, 100},
         {100, 80, 300, 120}, CRect(220, 100, 300, 120)},
        // Bottom case: the element reaches below the line.
        {"mostly within a tall line, near its bottom", {210, 185, 250, 205}, false, 2, {100, 100, 200, 200},
         {100, 100, 200, 200}},
        {"mostly within the line", {210, 105, 250, 125}, true, 0},
        {"barely reaching into the line from below", {210, 115, 250, 135}, false, 0},
        {"centred below the line, under it", {150, 110, 190, 140}, false, 0},
        {"centred below the line, reaching past its end", {150, 110, 250, 140}, false, 0},
        {"centred below the line, after its end", {205, 110, 250, 140}, true, 0},
        {"small against a tall line's text", {205, 190, 250, 210}, false, 0, {100, 100, 200, 200},
         {100, 100, 200, 200}},
        {"a member ends near its top", {205, 105, 250, 135}, false, 0, kLine, {100, 100, 300, 120},
         CRect(210, 90, 300, 114)},
        // Covering and inner cases.
        {"covering the line", {210, 90, 250, 130}, true, 0},
        {"within the line's height", {210, 105, 250, 115}, true, 0},
        {"within the line's height, far after it", {240, 105, 280, 115}, false, 0},
        // Starting left of the line.
        {"starting 25 before the line", {75, 100, 90, 120}, true, 0},
        {"overlapping the line's start", {50, 100, 110, 120}, true, 0},
        {"ending 25 before the line", {50, 100, 75, 120}, true, 0},
        {"ending 31 before the line", {50, 100, 69, 120}, false, 2},
        {"ending 31 before a line with members", {50, 100, 69, 120}, false, 2, kLine, {100, 100, 300, 120},
         CRect(220, 100, 300, 120)},
    };
    // Horizontal reach, traced: a level element starting at 230 is 30 past the line's end at 200
    // and joins, while one at 231 is refused. On the left, an end at 75 (25 before 100) joins, and
    // an end at 69 (31 before) is refused with where set to 2. The element at 85 to 105 reaches
    // only 5 units into the 20-high line, so it is reported above and its bottom is cut to 100.
    for (const Case& c : cases) {
        CRtfXmlText* line = Text(c.lineText);
        line->SetLayoutRect(c.lineLayout);
        CRtfXmlText* member = nullptr;
        // An empty list and no list behave differently. With an empty list, the element is
        // measured against the layout box; without a list, against the text box. So an element at
        // 270 joins when measured from the layout's end at 250 but not from the text's end at 200.
        if (c.member || c.emptyMemberList)
            line->m_members = new DebugRtfXmlTextList;
        if (c.member) {
            member = Text(*c.member);
            line->m_members->AddTail(member);
        }
        CRtfXmlText* text = Text(c.element);
        int32_t where = 0;
        // where stays 0 on every join and on refusals that name no side.
        DebugRtfXmlTextList::Position position = line->JoinLine(text, &where);
        EXPECT_EQ(bool(position), c.joined) << c.name;
        EXPECT_EQ(where, c.where) << c.name;
        if (c.joined) {
            // The returned position holds the element itself, which is now the last member.
            EXPECT_EQ(position.Get()->data, text) << c.name;
            EXPECT_EQ(line->m_members->GetTail(), text) << c.name;
            // A joined element keeps its own box; only the line's layout box grows to cover it.
            EXPECT_EQ(line->LayoutRect(), CRect::Union(c.lineLayout, c.element)) << c.name;
            EXPECT_EQ(text->GetTextRect(), c.element) << c.name;
        } else {
            EXPECT_EQ(line->LayoutRect(), c.lineLayout) << c.name;
            // After a refusal the list holds just the member the case put there, or nothing.
            EXPECT_EQ(Elements(line->m_members.Get()), member ? std::vector<CRtfXmlText*>{member}
                                                              : std::vector<CRtfXmlText*>{})
                << c.name;
            EXPECT_EQ(text->GetTextRect(), c.cut.value_or(c.element)) << c.name;
        }
    }
}

TEST_F(LineJoin, NoElement)
{
    CRtfXmlText* line = Text(kLine);
    line->SetLayoutRect(kLine);
    int32_t where = 0;
    // A null element is refused without writing where or creating a member list.
    EXPECT_FALSE(line->JoinLine({}, &where));
    EXPECT_EQ(where, 0);
    EXPECT_FALSE(line->m_members);
}

TEST_F(LineJoin, IsStacked)
{
    struct Case {
        const char* name;
        CRect line;
        std::vector<CRect> members;
        bool stacked;
    } cases[] = {
        {"one member", {0, 0, 100, 10}, {{0, 20, 100, 35}}, false},
        {"two members centred within the widest, the line flattest", {0, 0, 100, 10},
         {{0, 20, 100, 35}, {10, 40, 90, 55}}, true},
        {"members side by side", {0, 0, 100, 10}, {{110, 0, 200, 15}, {210, 0, 300, 15}}, false},
        {"a flattest member under which the line and a member stand", {0, 0, 100, 20},
         {{0, 30, 100, 40}, {20, 50, 80, 70}}, true},
        {"a flattest member, the line off to the side", {300, 0, 400, 20},
         {{0, 30, 100, 40}, {20, 50, 80, 70}}, false},
        {"centre on the left edge does not count", {0, 0, 100, 10}, {{50, 20, 150, 35}, {0, 40, 100, 55}}, false},
    };
    // Neither a single member nor no members count as stacked. The two-member cases turn on which
    // box is flattest and where the other boxes' horizontal centres fall, as the case names say.
    for (const Case& c : cases) {
        CRtfXmlText* line = Text(c.line);
        line->m_members = new DebugRtfXmlTextList;
        for (const CRect& box : c.members)
            line->m_members->AddTail(Text(box));
        EXPECT_EQ(line->IsStacked(), c.stacked) << c.name;
    }
    EXPECT_FALSE(Text({0, 0, 10, 10})->IsStacked());
}

TEST_F(LineJoin, MeasureTextAndSpreadSpacing)
{
    CRtfXmlText* text = Text({10, 20, 40, 35});
    int32_t width = 0, height = 0;
    // The sizes come from the text box: 40 − 10 wide and 35 − 20 high.
    text->MeasureText(width, height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 15);

    EXPECT_FALSE(text->IsSpreadSpacing());
    m_document.m_bSpreadSpacing = 1;
    // IsSpreadSpacing follows the document's flag, reached through the element's page, so a null
    // page gives false even with the flag set.
    EXPECT_TRUE(text->IsSpreadSpacing());
    text->m_page = nullptr;
    EXPECT_FALSE(text->IsSpreadSpacing());
}

} // namespace
