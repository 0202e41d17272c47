/*
 * Tests CRtfPage::AcceptText, which decides whether a new element is kept (1) or dropped (0)
 * against the page's lines and their members, and the IsContained and IsStrongOverlap checks.
 * Boxes are first compared as given; when a pair overlaps enough, the elements are measured and
 * judged again, so an outcome can change once a box shrinks to its words. An element ending inside
 * a line's member beside it is absorbed: it is dropped, placed first among that line's members and
 * given the member's box.
 */
#include "tests/xml2rtf/layout/layout_fixture.h"

#include <optional>

namespace {

using TextAcceptance = LayoutTest;

// At size 10 a byte measures 6.5 units and a word 13 high: "ab" is 13 wide, sixteen bytes 104.
const std::string kShort = "ab";
const std::string kLong = "abcdefghijklmnop";

struct Piece {
    CRect box;
    std::string words = kLong;
    int32_t rotation = 0;
};

// A line: its head element, an optional layout rectangle set over the head's box, and members,
// which make it the absorbing line.
struct LineSpec {
    Piece head;
    std::optional<CRect> layout = std::nullopt; // the head's box when absent
    std::vector<Piece> members = {};
};

TEST_F(TextAcceptance, Cases)
{
    // kept is AcceptText's result and absorbed the value it writes back. An element at 144..244
    // lies 56 of its 100 units over a line at 100..200 and is dropped, while at 145..245 it is
    // kept. An element at 130..230 is kept over a line holding only "ab", which measures just 13
    // wide.
    struct Case {
        const char* name;
        std::vector<LineSpec> lines;
        Piece element;
        int32_t kept;
        int32_t absorbed = 0;
        std::optional<CRect> after = std::nullopt; // the element's box afterwards
    } cases[] = {
        {"first element of the page", {}, {{100, 100, 200, 120}}, 1},
        {"no width", {{{{100, 100, 200, 120}}}}, {{150, 100, 150, 120}}, 1},
        {"no height and no words: still no width after measuring", {{{{100, 100, 200, 120}}}},
         {{150, 120, 150, 120}, ""}, 1},
        {"no height: measured upwards from its base", {}, {{100, 120, 200, 120}, kShort}, 1, 0,
         CRect(100, 107, 113, 120)},
        {"beyond the right edge, also measured", {}, {{600, 100, 700, 120}, kShort}, 0},
        {"beyond the right edge until measured", {}, {{590, 100, 700, 120}, kShort}, 1, 0,
         CRect(590, 100, 603, 113)},
        {"negative bottom", {}, {{100, -20, 150, -5}, kShort}, 0},
        {"below the page until measured", {}, {{100, 775, 150, 800}, kShort}, 1, 0, CRect(100, 775, 113, 788)},
        {"same box, measured larger than the line", {{{{100, 100, 200, 120}, kShort}}},
         {{100, 100, 200, 120}, "abcd"}, 0, 0, CRect(100, 100, 200, 120)},
        {"same box, other rotation", {{{{100, 100, 200, 120}}}}, {{100, 100, 200, 120}, kLong, 90}, 1},
        {"overlapping by 0.7, before and after measuring", {{{{100, 100, 200, 120}}}},
         {{130, 100, 230, 120}}, 0},
        {"overlapping by 0.7 until the line is measured", {{{{100, 100, 200, 120}, kShort}}},
         {{130, 100, 230, 120}}, 1},
        // More than 0.55 of its area over the line, before and after measuring: dropped; 0.55
        // exactly is no strong overlap (and covers too little to decide).
        {"overlapping by 0.56, before and after measuring", {{{{100, 100, 200, 120}}}}, {{144, 100, 244, 120}}, 0},
        {"overlapping by 0.55", {{{{100, 100, 200, 120}}}}, {{145, 100, 245, 120}}, 1},
        {"ending within a line: the first line decides",
         {{{{100, 100, 300, 120}, kLong + kLong}}, {{{50, 100, 150, 120}}}}, {{50, 100, 150, 120}}, 1},
        {"past a line's end, covering 0.5 of it", {{{{100, 100, 200, 120}}}}, {{150, 100, 250, 120}}, 1},
        // Covered 0.5 by the line, then 0.3 by a member that ends first, or 0.5 by one that does not.
        {"covered over 0.6 by a line and its member, level with the line",
         {{{{100, 100, 200, 120}}, CRect(100, 100, 240, 120), {{{200, 90, 230, 130}}}}}, {{150, 100, 250, 120}}, 0},
        {"covered over 0.6, low against a taller line",
         {{{{100, 100, 200, 120}}, CRect(100, 90, 240, 150), {{{200, 90, 230, 130}}}}}, {{150, 100, 250, 120}}, 1},
        {"covered over 0.6, the line without height",
         {{{{100, 100, 200, 120}}, CRect(100, 100, 240, 100), {{{200, 90, 230, 130}}}}}, {{150, 100, 250, 120}}, 1},
        {"covered over 0.6 by a member it ends in, level with the line",
         {{{{100, 100, 200, 120}}, CRect(100, 100, 260, 120), {{{200, 100, 260, 120}}}}}, {{150, 100, 250, 120}}, 0},
        {"covered over 0.6 by a member it ends in, low against a taller line",
         {{{{100, 100, 200, 120}}, CRect(100, 100, 260, 150), {{{200, 100, 260, 120}}}}}, {{150, 100, 250, 120}}, 1},
        {"ending inside a member, beside it: absorbed",
         {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 400, 130}}}}}, {{250, 110, 350, 150}}, 0, 1},
        {"ending inside a member, mostly over it", {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 400, 130}}}}},
         {{290, 110, 370, 150}}, 1},
        // Over the member by 0.7 of its own width is mostly over it (0.7 is the single-precision
        // 0.69999999); by 0.693 it is beside it.
        {"ending inside a member, over 0.7 of its width",
         {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 500, 130}}}}}, {{270, 110, 370, 150}}, 1},
        {"ending inside a member, over 0.693 of its width",
         {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 500, 130}}}}}, {{269, 110, 370, 150}}, 0, 1},
        {"ending inside a member, over 0.7 of the member's width",
         {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 400, 130}}}}}, {{200, 110, 370, 150}}, 1},
        {"ending inside a member, over 0.69 of the member's width",
         {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 400, 130}}}}}, {{200, 110, 369, 150}}, 0, 1},
        {"ending inside a member, hardly reaching into it",
         {{{{100, 100, 200, 120}}, std::nullopt, {{{300, 100, 400, 130}}}}}, {{250, 125, 350, 200}}, 1},
        // Between the line's start and a member: level with the member, the next member decides.
        {"before a member, level with it", {{{{100, 100, 200, 120}}, std::nullopt,
                                             {{{300, 100, 400, 120}}, {{210, 100, 290, 120}}}}},
         {{210, 100, 290, 120}}, 0},
        {"before a member, below it", {{{{100, 100, 200, 120}}, std::nullopt,
                                       {{{300, 100, 400, 112}}, {{210, 100, 290, 120}}}}},
         {{210, 100, 290, 120}}, 1},
    };
    for (const Case& c : cases) {
        ClearPage();
        std::vector<CRtfXmlText*> expectedMembers;
        CRtfXmlText* absorbingLine = nullptr;
        for (const LineSpec& spec : c.lines) {
            // Each head is made with its words, and a layout rectangle, when given, is set on it.
            CRtfXmlText* line = Line(spec.head.box, {spec.head.words});
            line->m_nRotation = spec.head.rotation;
            if (spec.layout)
                line->SetLayoutRect(*spec.layout);
            if (!spec.members.empty()) {
                // Only a line with members gets a members list; the last such line is the one
                // checked for absorption.
                line->m_members = new DebugRtfXmlTextList;
                absorbingLine = line;
            }
            for (const Piece& piece : spec.members) {
                CRtfXmlText* member = Text(piece.box, {piece.words});
                line->m_members->AddTail(member);
            }
        }
        if (absorbingLine)
            expectedMembers = Elements(absorbingLine->m_members.Get());

        // Against a member at 300..400, an element from 250 to 350 lies 50 of its 100 units over
        // it and is absorbed. One from 200 to 370 covers 70 of the member's 100 and is kept.
        CRtfXmlText* text = Text(c.element.box, {c.element.words});
        text->m_nRotation = c.element.rotation;
        int32_t absorbed = 0;
        EXPECT_EQ(m_page.AcceptText(text, absorbed), c.kept) << c.name;
        EXPECT_EQ(absorbed, c.absorbed) << c.name;
        if (c.after) {
            EXPECT_EQ(text->GetTextRect(), *c.after) << c.name;
        }
        if (absorbingLine) {
            if (c.absorbed != 0)
                expectedMembers.insert(expectedMembers.begin(), text);
            EXPECT_EQ(Elements(absorbingLine->m_members.Get()), expectedMembers) << c.name;
        }
    }
}

// An absorbed element gets the member's box as its layout and is not added to the builder's lines.
TEST_F(TextAcceptance, AbsorbedElementTakesTheMembersBox)
{
    CRtfXmlText* line = Line({100, 100, 200, 120});
    CRtfXmlText* member = Text({300, 100, 400, 130});
    line->m_members = new DebugRtfXmlTextList;
    line->m_members->AddTail(member);
    CRtfXmlText* text = Text({250, 110, 350, 150});
    int32_t absorbed = 0;
    EXPECT_EQ(m_page.AcceptText(text, absorbed), 0);
    EXPECT_EQ(absorbed, 1);
    EXPECT_EQ(text->LayoutRect(), CRect(300, 100, 400, 130));
    EXPECT_EQ(Elements(&Builder().Lines), std::vector{line});
}

// Both elements share one box; measured, a is 26 by 13 and b is 13 by 13, so b lies within a. The
// measured boxes are written back into ra, rb and i, while the elements' own text boxes return to
// what they were.
TEST_F(TextAcceptance, ContainmentIsJudgedOnMeasuredBoxesThatAreThenUndone)
{
    CRtfXmlText* a = Text({100, 100, 200, 120}, {"abcd"});
    CRtfXmlText* b = Text({100, 100, 200, 120}, {"ab"});
    CRect ra = a->GetTextRect(), rb = b->GetTextRect(), i = CRect::Intersection(ra, rb);
    EXPECT_TRUE(m_page.IsContained(a, b, ra, rb, i));
    EXPECT_EQ(ra, CRect(100, 100, 126, 113));
    EXPECT_EQ(rb, CRect(100, 100, 113, 113));
    EXPECT_EQ(i, rb);
    EXPECT_EQ(a->GetTextRect(), CRect(100, 100, 200, 120));
    EXPECT_EQ(b->GetTextRect(), CRect(100, 100, 200, 120));

    // Only boxes of which one holds the other are measured.
    CRtfXmlText* c = Text({150, 100, 250, 120}, {"ab"});
    ra = a->GetTextRect(), rb = c->GetTextRect(), i = CRect::Intersection(ra, rb);
    const int calls = m_measurer.calls;
    EXPECT_FALSE(m_page.IsContained(a, c, ra, rb, i));
    // The unchanged call count shows that c, which only overlaps a, was never measured.
    EXPECT_EQ(m_measurer.calls, calls);
}

// a lies 70 of b's 100 units over b, more than 0.55, so the boxes are measured. b shrinks to
// 100..113 and then meets a nowhere, giving no strong overlap, and b keeps its measured text box
// afterwards.
TEST_F(TextAcceptance, StrongOverlapKeepsTheMeasuredBoxes)
{
    CRtfXmlText* a = Text({130, 100, 230, 120}, {kLong});
    CRtfXmlText* b = Text({100, 100, 200, 120}, {kShort});
    CRect ra = a->GetTextRect(), rb = b->GetTextRect(), i = CRect::Intersection(ra, rb);
    EXPECT_FALSE(m_page.IsStrongOverlap(a, b, ra, rb, i));
    EXPECT_EQ(b->GetTextRect(), CRect(100, 100, 113, 113));
    EXPECT_EQ(rb, CRect(100, 100, 113, 113));
    EXPECT_TRUE(i.IsEmpty());

    // Overlapping by 0.55 or less: nothing is measured.
    CRtfXmlText* d = Text({145, 100, 245, 120}, {kShort});
    CRtfXmlText* e = Text({100, 100, 200, 120}, {kShort});
    ra = d->GetTextRect(), rb = e->GetTextRect(), i = CRect::Intersection(ra, rb);
    EXPECT_FALSE(m_page.IsStrongOverlap(d, e, ra, rb, i));
    EXPECT_EQ(e->GetTextRect(), CRect(100, 100, 200, 120));

    // The threshold is the single-precision 0.55000001: 0.550000005 is not above it.
    CRtfXmlText* f = Text({0, 0, 200000000, 1}, {kShort});
    CRtfXmlText* g = Text({0, 0, 110000001, 1}, {kShort});
    ra = f->GetTextRect(), rb = g->GetTextRect(), i = CRect::Intersection(ra, rb);
    const int calls = m_measurer.calls;
    EXPECT_FALSE(m_page.IsStrongOverlap(f, g, ra, rb, i));
    EXPECT_EQ(m_measurer.calls, calls);
}

} // namespace
