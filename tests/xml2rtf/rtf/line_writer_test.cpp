#include "platform/point.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rotated_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Elements of one line; the first is the line, the others its members, all on one page.
class LineFixture {
public:
    LineFixture() : m_page(nullptr, 1) {}

    CRtfXmlText* Add(const char* text, CRect rect, uint16_t size = 10)
    {
        auto element = std::make_unique<CRtfXmlText>();
        element->m_rcText = rect;
        element->m_rcLayout = rect;
        element->m_nFontSize = size;
        element->m_page = &m_page;
        auto* word = new TRtfWord<void>(element.get());
        word->SetText(text);
        word->m_nFontSize = size;
        word->m_nHorzScale = 100;
        element->m_sentence.AddTail(word);
        CRtfXmlText* raw = element.get();
        if (!m_elements.empty()) {
            CRtfXmlText* line = m_elements.front().get();
            if (!line->m_members)
                line->m_members = new DebugRtfXmlTextList;
            line->m_members->AddTail(raw);
        }
        m_elements.push_back(std::move(element));
        return raw;
    }

    CRtfXmlText& Line() { return *m_elements.front(); }
    std::string Write(int32_t x = 0) { return Line().WriteRtf(CPoint{x, 0}); }

    CRtfPage m_page;

private:
    std::vector<std::unique_ptr<CRtfXmlText>> m_elements;
};

std::string Word(const char* text, uint16_t size = 10)
{
    return "\\fs" + std::to_string(2 * size) + "\\cf0\\f0\\charscalex100 {" + text + "}";
}

TEST(LineWriter, WritesNothingWithoutAPage)
{
    CRtfXmlText element;
    auto* word = new TRtfWord<void>(&element);
    word->SetText("x");
    element.m_sentence.AddTail(word);
    EXPECT_EQ(element.WriteRtf(CPoint{}), "");
}

// Elements are turned against the page as displayed, whatever the page's own rotation.
TEST(LineWriter, LinesWhenUprightElseWordArt)
{
    enum Form { kLine, kWordArt };
    struct Case {
        int32_t page;
        int32_t element;
        Form form;
    } cases[] = {
        {0, 0, kLine},   {0, 90, kWordArt},   {0, 180, kWordArt}, {0, 270, kWordArt},
        {90, 0, kLine},  {90, 90, kWordArt},  {180, 0, kLine},    {180, 180, kWordArt},
        {270, 0, kLine}, {270, 90, kWordArt}, {270, 270, kWordArt},
    };
    for (const Case& c : cases) {
        // Not laid along the case before, which could take the shape off the page.
        g_rotatedText.ForgetPlacement();
        LineFixture line;
        line.Add("Text", CRect(0, 0, 40, 12));
        line.m_page.m_nRotation = c.page;
        line.Line().m_nRotation = c.element;
        line.Line().m_nAngle = c.element;
        const std::string rtf = line.Write();
        switch (c.form) {
        case kLine: EXPECT_EQ(rtf, Word("Text")) << c.page << " " << c.element; break;
        case kWordArt: EXPECT_TRUE(rtf.starts_with("\n{\\shp{")) << c.page << " " << c.element; break;
        }
    }
}

TEST(LineWriter, SubscriptBetweenPiecesWithoutBlanksAfterIt)
{
    LineFixture line;
    line.Add("H", CRect(0, 0, 10, 12));
    CRtfXmlText* o = line.Add("O", CRect(16, 0, 26, 12));
    CRtfXmlText* two = line.Add("2", CRect(11, 6, 16, 14));
    EXPECT_EQ(line.Write(), Word("H") + "{\\sub " + Word("2") + "}" + Word("O"));
    EXPECT_TRUE(two->m_nFlags & CRtfXmlText::kRaisedOrLowered);
    EXPECT_FALSE(o->m_nFlags & CRtfXmlText::kRaisedOrLowered);
    EXPECT_TRUE(o->m_nFlags & CRtfXmlText::kPlaced);
    EXPECT_TRUE(two->m_nFlags & CRtfXmlText::kPlaced);
}

// A footnote mark and the word after it are a word space apart: one blank, however wide the
// gap, which the mark's small size would count many times over.
TEST(LineWriter, WordSpaceAfterARaisedPieceIsOneBlank)
{
    for (int32_t left : {55, 90}) {
        LineFixture line;
        line.Add("alert,", CRect(0, 10, 40, 22));
        line.Add("5", CRect(41, 8, 45, 16));
        line.Add("and", CRect(left, 10, left + 25, 22));
        const std::string rtf = line.Write();
        EXPECT_NE(rtf.find("{5}}{ }" + Word("and")), std::string::npos) << left << "\n" << rtf;
    }
}

TEST(LineWriter, SuperscriptIsRaisedAndLarger)
{
    LineFixture line;
    line.Add("x", CRect(0, 10, 10, 22));
    line.Add("2", CRect(11, 8, 15, 16));
    // Raised by 22 - 16 - 1 = 5 units: \up2 at 2.5 points above the size.
    EXPECT_EQ(line.Write(), Word("x") + "{\\super \\fs25\\up2\\cf0\\f0\\charscalex100 {2}}");
}

TEST(LineWriter, GapsBecomeBlanks)
{
    struct Case {
        int32_t gap;
        uint16_t size;
        const char* blanks;
    } cases[] = {
        {5, 10, "{ }"}, {6, 10, "{  }"}, {1, 10, "{ }"}, {0, 10, ""}, {-4, 10, ""},
        {5, 266, "{ }"}, // only the low byte of the size counts
        {5, 256, ""},    // a low byte of 0 gets no blanks
    };
    for (const Case& c : cases) {
        LineFixture line;
        line.Add("ab", CRect(0, 0, 20, 12), c.size);
        line.Add("cd", CRect(20 + c.gap, 0, 40 + c.gap, 12));
        EXPECT_EQ(line.Write(), Word("ab", c.size) + c.blanks + Word("cd")) << c.gap << " " << c.size;
    }
}

TEST(LineWriter, PiecesGoLeftToRight)
{
    LineFixture line;
    line.Add("line", CRect(100, 0, 140, 12));
    line.Add("late", CRect(-5, 0, 10, 12)); // a negative left reads as the largest
    line.Add("same", CRect(100, 0, 140, 12));
    line.Add("first", CRect(0, 0, 50, 12));
    EXPECT_EQ(line.Write(),
              Word("first") + "{" + std::string(10, ' ') + "}" + Word("same") + Word("line") + Word("late"));
}

TEST(LineWriter, SuperOrSubscriptNeedsAShortCloseNeighbour)
{
    struct Case {
        const char* text;
        CRect piece;
        int32_t expected;
    } cases[] = {
        {"2", CRect(11, 6, 16, 14), 2},
        {"234", CRect(11, 6, 16, 14), 2},
        {"2345", CRect(11, 6, 16, 14), 0},
        {"2", CRect(13, 6, 16, 14), 0},  // 3 units right of the previous piece
        {"2", CRect(12, 6, 16, 14), 2},  // 2 units
        {"2", CRect(5, 6, 16, 14), 2},   // overlapping
        {"2", CRect(11, 6, 16, 17), 0},  // too low
        {"2", CRect(11, 1, 16, 12), 0},  // top too far from the middle
        {"2", CRect(11, -2, 16, 6), 1},
        {"2", CRect(11, -2, 16, 11), 0}, // bottom too far from the middle
        {"2", CRect(11, 0, 16, 12), 0},  // level
        // Only the visible text of a link counts.
        {"<#dsAnchor#http://long.example/target~dsAnchor#>2</~dsAnchor#>", CRect(11, 6, 16, 14), 2},
        {"<#dsAnchor#x~dsAnchor#>2345</~dsAnchor#>", CRect(11, 6, 16, 14), 0},
    };
    for (const Case& c : cases) {
        LineFixture line;
        CRtfXmlText* h = line.Add("H", CRect(0, 0, 10, 12));
        CRtfXmlText* piece = line.Add(c.text, c.piece);
        EXPECT_EQ(piece->IsSuperOrSubscript(h), c.expected) << c.text << " at " << c.piece.left << "," << c.piece.top;
    }
    LineFixture line;
    EXPECT_EQ(line.Add("2", CRect(11, 6, 16, 14))->IsSuperOrSubscript({}), 0);
}

TEST(LineWriter, FormatGapWithoutPreviousPieceGivesATabStop)
{
    LineFixture line;
    CRtfXmlText* piece = line.Add("x", CRect(60, 0, 70, 12));
    bool tab = false;
    bool blanks = true;
    int32_t count = 0;
    EXPECT_EQ(piece->FormatGap({}, 10, tab, blanks, count), "\\*\\tx683");
    EXPECT_TRUE(tab);
    EXPECT_FALSE(blanks);
    EXPECT_EQ(piece->FormatGap({}, 60, tab, blanks, count), "");
    EXPECT_FALSE(tab);
}

TEST(LineWriter, ConvertLinks)
{
    struct Case {
        const char* text;
        const char* rtf;
    } cases[] = {
        {"", ""},
        {"no links", "no links"},
        {"see <#dsAnchor#http://a.example/~dsAnchor#>here</~dsAnchor#> now",
         "see {\\field{\\*\\fldinst{HYPERLINK \"http://a.example/\"}}{\\fldrslt {here}}} now"},
        {"<#dsAnchor#~dsAnchor#>only text</~dsAnchor#>!", "only text!"},
        {"<#dsAnchor#a~dsAnchor#>1</~dsAnchor#>-<#dsAnchor#b~dsAnchor#>2</~dsAnchor#>",
         "{\\field{\\*\\fldinst{HYPERLINK \"a\"}}{\\fldrslt {1}}}-{\\field{\\*\\fldinst{HYPERLINK \"b\"}}{\\fldrslt {2}}}"},
        // Markers nested in the target are dropped from it.
        {"<#dsAnchor#x<#dsAnchor#y~dsAnchor#>t</~dsAnchor#>", "{\\field{\\*\\fldinst{HYPERLINK \"xy\"}}{\\fldrslt {t}}}"},
        // A start without an end stays; stray ends go.
        {"a <#dsAnchor#dangling", "a <#dsAnchor#dangling"},
        {"stray</~dsAnchor#> end</~dsAnchor#>", "stray end"},
        // A link without its middle marker is dropped when another link was converted; alone
        // it stays as it was, less its end marker.
        {"<#dsAnchor#a~dsAnchor#>1</~dsAnchor#> and <#dsAnchor#broken</~dsAnchor#> rest",
         "{\\field{\\*\\fldinst{HYPERLINK \"a\"}}{\\fldrslt {1}}} and  rest"},
        {"x <#dsAnchor#broken</~dsAnchor#> y", "x <#dsAnchor#broken y"},
    };
    CRtfXmlText element;
    for (const Case& c : cases)
        EXPECT_EQ(element.ConvertLinks(c.text), c.rtf) << c.text;
}

TEST(LineWriter, LinksInALineBecomeFields)
{
    LineFixture line;
    line.Add("<#dsAnchor#http://a.example/~dsAnchor#>site</~dsAnchor#>", CRect(0, 0, 40, 12));
    EXPECT_EQ(line.Write(),
              "\\fs20\\cf0\\f0\\charscalex100 {{\\field{\\*\\fldinst{HYPERLINK \"http://a.example/\"}}{\\fldrslt {site}}}}");
}

TEST(LineWriter, LinkTargetsLoseThePdf2xmlFileName)
{
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(std::string(RIV_FIXTURE_DIR) + "/pdf2xml/pages.xml");
    ASSERT_TRUE(document);
    struct Case {
        const char* target;
        const char* written;
    } cases[] = {
        {"pages.xml#p2", "#p2"},
        {"other.xml#p2", "other.xml#p2"},
        {"x/pages.xml", "x/pages.xml"},
    };
    for (const Case& c : cases) {
        LineFixture line;
        line.m_page.m_document = document.get();
        std::string text = std::string("<#dsAnchor#") + c.target + "~dsAnchor#>go</~dsAnchor#>";
        CRtfXmlText* element = line.Add(text.c_str(), CRect(0, 0, 20, 12));
        EXPECT_EQ(element->ConvertLinks(text),
                  std::string("{\\field{\\*\\fldinst{HYPERLINK \"") + c.written + "\"}}{\\fldrslt {go}}}")
            << c.target;
    }
    // The whole target is the file's name: only the text is left.
    LineFixture line;
    line.m_page.m_document = document.get();
    CRtfXmlText* element = line.Add("x", CRect(0, 0, 20, 12));
    EXPECT_EQ(element->ConvertLinks("<#dsAnchor#pages.xml~dsAnchor#>go</~dsAnchor#>"), "go");
}

} // namespace
