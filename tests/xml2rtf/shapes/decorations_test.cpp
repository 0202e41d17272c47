/*
 * Tests of CRtfPage::AddShapes, which takes thin filled paths lying under a line and its members
 * and turns them into the underline style of the words they cover. An absorbed path leaves the
 * page's shapes, and its RTF and path text are cleared. The fixture builds paths from PDF path
 * text, sets the page's reading order, and joins member texts to a line so that the line's layout
 * box grows around them. Paths that are not absorbed stay in capture order; null entries and white
 * even-odd fills are dropped.
 */
#include "tests/xml2rtf/layout/layout_fixture.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A page with laid-out lines and the paths handed to it. The page is 792 units high.
class DecorationTest : public LayoutTest {
protected:
    // A filled path whose bounds come out as the rectangle (in layout units).
    CRtfLine* PathAt(const CRect& r, const std::string& fill = "0 g\n", const std::string& paint = "f")
    {
        // The rectangle operator takes x, y, width and height with y counted up from the bottom of
        // the 792-unit page. The box (210, 110, 400, 111), for example, becomes "210 681 190 1
        // re". The fill colour ("0 g" is black) comes before the stroke colour, and the paint
        // operator ("f", or "f*" for even-odd) ends the path.
        auto line = std::make_unique<CRtfLine>();
        line->SetPathText("[1 0 0 1 0 0] cm\n[] 0 d\n0 i\n0 j\n0 J\n10 M\n1 w\n" + fill + "0 G\n" +
                          std::to_string(r.left) + " " + std::to_string(792 - r.bottom) + " " +
                          std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) + " re\n" +
                          paint + "\n");
        // The fixture keeps the paths alive; the page receives only raw pointers to them.
        m_paths.push_back(std::move(line));
        return m_paths.back().get();
    }

    // The page's lines in reading order, as the layout leaves them.
    void Order(std::initializer_list<CRtfXmlText*> lines)
    {
        // The previous reading-order list is deleted and replaced, so each call sets the whole
        // order.
        delete m_page.m_pOrderedLines;
        m_page.m_pOrderedLines = new DebugRtfXmlTextList;
        for (CRtfXmlText* line : lines)
            m_page.m_pOrderedLines->AddTail(line);
    }

    static void Join(CRtfXmlText* line, std::initializer_list<CRtfXmlText*> members)
    {
        // The member list is created on the first join. Each member's text box is merged into the
        // line's layout box, so line (100..200) with members up to 400 spans 100..400.
        if (!line->m_members)
            line->m_members = new DebugRtfXmlTextList;
        for (CRtfXmlText* member : members) {
            line->m_members.Get()->AddTail(member);
            line->SetLayoutRect(CRect::Union(line->LayoutRect(), member->GetTextRect()));
        }
    }

    static bool Underlined(const CRtfXmlText* text)
    {
        // True only when the sentence has words and every word carries the underline bit; an empty
        // sentence counts as not underlined.
        bool all = !text->m_sentence.IsEmpty();
        for (CRtfSentence::Position p = text->m_sentence.GetHeadPosition(); p;)
            all = all && (text->m_sentence.GetNext(p)->m_nStyle & TRtfWord<void>::kUnderline) != 0;
        return all;
    }

    std::vector<std::unique_ptr<CRtfLine>> m_paths;
};

TEST_F(DecorationTest, ThinPathsUnderLinesWithMembers)
{
    struct Case {
        const char* what;
        CRect path;
        bool absorbed;
        bool lineUnderlined;
        bool membersUnderlined;
    } cases[] = {
        {"under both members", {210, 110, 400, 111}, true, false, true},
        {"through the line's text and both members", {100, 110, 400, 111}, true, false, true},
        {"a hairline, tested as the unit above its position", {210, 111, 400, 111}, true, false, true},
        {"a hairline on the line's top edge", {210, 100, 400, 100}, false, false, false},
        {"two units high", {210, 110, 400, 112}, false, false, false},
        {"5 units out of the box on the left", {95, 110, 400, 111}, true, false, true},
        {"6 units out of the box on the left", {94, 110, 400, 111}, false, false, false},
        {"6 units out of the box on the right", {100, 110, 406, 111}, false, false, false},
        {"under one member only", {210, 110, 300, 111}, true, false, false},
        // A member is underlined when at most 50 units of its width are left uncovered.
        {"under 40 of the first member's 90 units", {210, 110, 250, 111}, true, false, false},
        {"under 39 of the first member's 90 units", {210, 110, 249, 111}, false, false, false},
        // Lines whose box ends above the path are not looked at; the path's top edge on the
        // box's last row is under the line, on its bottom edge it is below it.
        {"on the last row of the line's box", {210, 112, 400, 113}, true, false, true},
        {"a hairline at the line's bottom edge", {210, 113, 400, 113}, true, false, true},
        {"just below the line's box", {210, 113, 400, 114}, false, false, false},
    };
    // Every case starts from an empty page and fresh texts. AddShapes adds to the shapes the page
    // already holds, so clearing them first leaves only this case's path to check.
    for (const Case& c : cases) {
        ClearPage();
        m_texts.clear();
        CRtfXmlText* line = Line({100, 100, 200, 113}, {"ab"});
        CRtfXmlText* first = Text({210, 100, 300, 113}, {"cd"});
        CRtfXmlText* second = Text({310, 100, 400, 113}, {"ef"});
        Join(line, {first, second});
        Order({line});
        CRtfLine* path = PathAt(c.path);
        m_page.m_shapes.clear();
        m_page.AddShapes({path});

        // An absorbed path leaves nothing behind: it is not in the page's shapes and its RTF and
        // path text are empty. The line's own words are never underlined in these cases.
        EXPECT_EQ(c.absorbed, m_page.m_shapes.empty()) << c.what;
        EXPECT_EQ(c.absorbed, path->m_strRtf.empty()) << c.what;
        EXPECT_EQ(c.absorbed, path->m_strPath.empty()) << c.what;
        EXPECT_EQ(c.lineUnderlined, Underlined(line)) << c.what;
        EXPECT_EQ(c.membersUnderlined, Underlined(second)) << c.what;
        // Every absorbing case covers the first member, so that member is underlined exactly when
        // the path is taken.
        EXPECT_EQ(c.absorbed, Underlined(first)) << c.what;
    }
}

// Here the member reaches down to 120, below the line's own text at 113, so a path at 116 can lie
// under either of them.
TEST_F(DecorationTest, PathBesideTheLinesOwnText)
{
    struct Case {
        const char* what;
        CRect path;
        bool absorbed;
        bool lineUnderlined;
        bool memberUnderlined;
    } cases[] = {
        // The member reaches lower than the line's own text.
        {"under the line's own text", {100, 116, 200, 117}, true, true, false},
        {"under the line's text and the member", {100, 116, 300, 117}, true, true, true},
        {"under the member alone", {210, 116, 300, 117}, true, false, true},
        {"under a short stretch of the member", {210, 116, 240, 117}, false, false, false},
    };
    for (const Case& c : cases) {
        ClearPage();
        m_texts.clear();
        CRtfXmlText* line = Line({100, 100, 200, 113}, {"ab"});
        CRtfXmlText* member = Text({210, 95, 300, 120}, {"cd"});
        Join(line, {member});
        Order({line});
        CRtfLine* path = PathAt(c.path);
        m_page.m_shapes.clear();
        m_page.AddShapes({path});

        EXPECT_EQ(c.absorbed, m_page.m_shapes.empty()) << c.what;
        EXPECT_EQ(c.lineUnderlined, Underlined(line)) << c.what;
        EXPECT_EQ(c.memberUnderlined, Underlined(member)) << c.what;
    }
}

// A path is kept whenever there is no reading order yet or the line has no members.
// AbsorbUnderline refuses a null path.
TEST_F(DecorationTest, LinesWithoutMembersAndPagesWithoutLinesKeepTheirPaths)
{
    CRtfXmlText* line = Line({100, 100, 200, 113}, {"ab"});
    CRtfLine* through = PathAt({100, 110, 200, 111});
    m_page.AddShapes({through});
    EXPECT_EQ((CRtfShapeArray{through}), m_page.m_shapes) << "no ordered lines yet";

    Order({line});
    m_page.m_shapes.clear();
    m_page.AddShapes({through});
    EXPECT_EQ((CRtfShapeArray{through}), m_page.m_shapes) << "a line without members takes nothing";
    EXPECT_FALSE(Underlined(line));
    EXPECT_FALSE(m_page.AbsorbUnderline(nullptr));
}

// Shapes are listed in the order they were handed in: the underline path is absorbed, the null
// entry is dropped and the white even-odd fill is cleared. The thin path at the top of the page
// lies under no line and is kept, and nothing takes the place of the dropped entries.
TEST_F(DecorationTest, ShapesArePlacedInCaptureOrderWithoutGaps)
{
    CRtfXmlText* line = Line({100, 100, 200, 113}, {"ab"});
    Join(line, {Text({210, 100, 300, 113}, {"cd"})});
    Order({line});

    CRtfLine* kept = PathAt({10, 10, 50, 50});
    CRtfImage picture;
    CRtfLine* underline = PathAt({210, 110, 300, 111});
    CRtfLine* whiteEvenOdd = PathAt({10, 10, 50, 50}, "1 g\n", "f*");
    CRtfLine* last = PathAt({60, 10, 90, 11});
    m_page.AddShapes({kept, &picture, underline, nullptr, whiteEvenOdd, last});

    EXPECT_EQ((CRtfShapeArray{kept, &picture, last}), m_page.m_shapes);
    // A path that is kept has its RTF written, while the absorbed path and the dropped fill have
    // none.
    EXPECT_FALSE(kept->m_strRtf.empty());
    EXPECT_TRUE(underline->m_strRtf.empty());
    EXPECT_TRUE(whiteEvenOdd->m_strRtf.empty());
}

} // namespace
