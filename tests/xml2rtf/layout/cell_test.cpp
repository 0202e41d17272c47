#include "tests/xml2rtf/layout/layout_fixture.h"
#include "xml2rtf/layout/cell.h"
#include "xml2rtf/layout/paragraphs.h"

#include <string>

namespace {

const std::string kRowStart = "{\\trowd\\trleft0\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 ";
const std::string kCellStart = "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone"
                               "\\cltxlrtb\\clNoWrap\\clftsWidth3";

std::string Cell(int width, int right, const std::string& paragraphs)
{
    return kCellStart + "\\clwWidth" + std::to_string(width) + "\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx" +
           std::to_string(right) + " " + paragraphs + "\\cell";
}

std::string CellParagraph(const std::string& height, const std::string& text)
{
    return "\\pard\\li0\\ri0\\sl" + height + "\\widctlpar\\intbl " + text;
}

std::string Word(const std::string& text)
{
    return "\\fs20\\cf0\\f0\\charscalex0 {" + text + "}";
}

// The cell of the main text "x" of StackedLine.
std::string MainCell(int width, int right)
{
    return Cell(width, right, CellParagraph("-273", Word("x")));
}

// The cell of StackedLine's pieces, "top" over "bot", a paragraph each.
std::string StackCell(int width, int right)
{
    return Cell(width, right, CellParagraph("-204", Word("top")) + "\\par" + CellParagraph("-204", Word("bot")));
}

class CellTest : public LayoutTest {
protected:
    // A line of the main text "x" at the box and, beside it, "top" stacked over "bot" in the
    // columns 50 to 110. As members that were lines before, the pieces keep their own layout
    // rectangles unless they were joined.
    CRtfXmlText* StackedLine(const CRect& main, bool joined = false)
    {
        CRtfXmlText* line = Text(main, {"x"});
        Member(line, CRect(50, 10, 110, 25), "top", joined);
        Member(line, CRect(50, 25, 110, 40), "bot", joined);
        return line;
    }

    CRtfXmlText* Member(CRtfXmlText* line, const CRect& box, const std::string& word, bool joined = false)
    {
        CRtfXmlText* member = Text(box, {word});
        if (!joined)
            member->SetLayoutRect(box);
        if (!line->m_members)
            line->m_members = new DebugRtfXmlTextList;
        line->m_members->AddTail(member);
        line->SetLayoutRect(CRect::Union(CRect::Union(line->LayoutRect(), line->TextRect()), box));
        return member;
    }

    // The line written as the one element of its paragraph group, as a column writes it.
    std::string Write(CRtfXmlText* line)
    {
        CRtfParagraphs column(line);
        return column.Write(&m_page);
    }
};

TEST_F(CellTest, MainTextLeftOfTheStackComesFirst)
{
    CRtfXmlText* line = StackedLine(CRect(10, 20, 40, 30));
    // The main cell reaches from the line's top (10) to its bottom, 30 wide, ending at 40; the
    // member cell holds one paragraph per group, the second measured from the first's bottom.
    EXPECT_EQ(Write(line), kRowStart + MainCell(409, 546) + StackCell(956, 1503) + "\\row}");
    EXPECT_TRUE(line->m_nFlags & CRtfXmlText::kTableRow);
}

TEST_F(CellTest, MainTextStartingWithTheStackComesFirst)
{
    // The main text starts where the stack does (50): still the first cell.
    CRtfXmlText* line = StackedLine(CRect(50, 20, 80, 30));
    EXPECT_EQ(Write(line), kRowStart + MainCell(409, 1093) + StackCell(956, 1503) + "\\row}");
}

TEST_F(CellTest, MainTextRightOfTheStackComesLast)
{
    CRtfXmlText* line = StackedLine(CRect(200, 20, 230, 30));
    // The member cell ends 200 - 50 + 10 = 160 units out and is 160 - 50 + 10 wide.
    EXPECT_EQ(Write(line), kRowStart + StackCell(1639, 2186) + MainCell(409, 3143) + "\\row}");
}

TEST_F(CellTest, MainTextInsideTheStackIsWrittenAsPieces)
{
    // The row would have no cell for "x": the line goes out as a line, every piece kept.
    CRtfXmlText* line = StackedLine(CRect(70, 20, 90, 30));
    const std::string rtf = Write(line);
    EXPECT_EQ(rtf.find("\\trowd"), std::string::npos) << rtf;
    EXPECT_FALSE(line->m_nFlags & CRtfXmlText::kTableRow);
    for (const char* word : {"{x}", "{top}", "{bot}"})
        EXPECT_NE(rtf.find(word), std::string::npos) << word;
}

TEST_F(CellTest, JoinedPiecesGroupByTheirBoxes)
{
    // Joined pieces have no layout rectangle of their own: "a" and "b" side by side share the
    // first paragraph, "c" below them gets the second.
    CRtfXmlText* line = Text(CRect(10, 20, 40, 30), {"x"});
    Member(line, CRect(50, 10, 80, 25), "a", true);
    Member(line, CRect(80, 10, 110, 25), "b", true);
    Member(line, CRect(50, 25, 110, 40), "c", true);
    EXPECT_EQ(Write(line), kRowStart + MainCell(409, 546) +
                               Cell(956, 1503,
                                    CellParagraph("-204", Word("a") + Word("b")) + "\\par" +
                                        CellParagraph("-204", Word("c"))) +
                               "\\row}");
}

TEST_F(CellTest, PieceEndingAboveTheParagraphTopGetsAutomaticHeight)
{
    // The line's box was moved down past its first piece's bottom: a negative height would
    // write "\\sl--", so that paragraph takes the automatic height.
    CRtfXmlText* line = StackedLine(CRect(10, 20, 40, 30));
    line->SetLayoutRect(CRect(10, 30, 110, 60));
    EXPECT_EQ(Write(line), kRowStart + Cell(409, 546, CellParagraph("-0", Word("x"))) +
                               Cell(956, 1503,
                                    CellParagraph("0", Word("top")) + "\\par" + CellParagraph("-204", Word("bot"))) +
                               "\\row}");
}

TEST_F(CellTest, StackInOneGroupIsWrittenLikeAnyLine)
{
    // The main text is the lower of the two thin pieces; the wide line itself starts the only
    // group, which takes the other piece.
    CRtfXmlText* line = Text(CRect(40, 10, 120, 40), {"wide"});
    line->SetLayoutRect(line->TextRect());
    Member(line, CRect(50, 10, 110, 25), "top", true);
    Member(line, CRect(50, 25, 110, 40), "bot", true);
    ASSERT_TRUE(line->IsStacked());
    CRtfCell cell(line);
    EXPECT_EQ(cell.m_groups.GetCount(), 1);
    const std::string rtf = Write(line);
    EXPECT_EQ(rtf.find("\\trowd"), std::string::npos) << rtf;
    EXPECT_FALSE(line->m_nFlags & CRtfXmlText::kTableRow);
}

TEST_F(CellTest, RecordNeedsTwoMemberLines)
{
    CRtfXmlText* line = Text(CRect(10, 20, 40, 30), {"x"});
    CRtfCell none(line);
    EXPECT_FALSE(none.m_mainText);
    Member(line, CRect(50, 10, 110, 25), "top");
    CRtfCell one(line);
    EXPECT_FALSE(one.m_mainText);
    EXPECT_TRUE(one.m_groups.IsEmpty());
    EXPECT_EQ(one.Write(), "");
    CRtfCell empty{TSafeHandle<CRtfXmlText>()};
    EXPECT_EQ(empty.Write(), "");

    Member(line, CRect(50, 25, 110, 40), "bot");
    CRtfCell two(line);
    EXPECT_EQ(two.m_mainText.Get(), line);
    EXPECT_EQ(two.m_texts.GetCount(), 3);
    EXPECT_EQ(two.m_rcMembers, CRect(50, 10, 110, 40));
}

TEST_F(CellTest, MainTextIsTheLowestPieceTheLastOnTies)
{
    struct Case {
        const char* name;
        int32_t lineHeight;
        int32_t firstHeight;
        int32_t secondHeight;
        int main; // 0 the line, 1 or 2 a member
    } cases[] = {
        {"line strictly lowest", 10, 15, 15, 0},
        {"tie of line and member", 15, 15, 20, 1},
        {"tie of members", 20, 15, 15, 2},
        {"second member lowest", 20, 20, 10, 2},
    };
    for (const Case& c : cases) {
        CRtfXmlText* line = Text(CRect(10, 0, 40, c.lineHeight), {"x"});
        CRtfXmlText* first = Member(line, CRect(50, 0, 110, c.firstHeight), "a");
        CRtfXmlText* second = Member(line, CRect(50, 30, 110, 30 + c.secondHeight), "b");
        CRtfXmlText* expected[] = {line, first, second};
        CRtfCell cell(line);
        EXPECT_EQ(cell.m_mainText.Get(), expected[c.main]) << c.name;
    }
}

TEST_F(CellTest, MainTextIsFittedToItsBoxInTheRow)
{
    // "wxyz" measures 26 units at size 10, 22 at 8 and 18 at 7: it fits its 20-unit box at 7.
    CRtfXmlText* line = Text(CRect(10, 20, 30, 30), {"wxyz"});
    Member(line, CRect(50, 10, 110, 25), "top");
    Member(line, CRect(50, 25, 110, 40), "bot");
    const std::string rtf = Write(line);
    EXPECT_NE(rtf.find("\\fs14\\cf0\\f0\\charscalex0 {wxyz}"), std::string::npos) << rtf;
    EXPECT_EQ(line->m_nFontSize, 10);
}

} // namespace
