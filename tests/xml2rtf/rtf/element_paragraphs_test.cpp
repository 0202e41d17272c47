#include "tests/xml2rtf/layout/text_elements.h"
#include "xml2rtf/model/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using layouttest::TextElements;

const std::string kLink = "<#dsAnchor#http://a.example/~dsAnchor#>here</~dsAnchor#>";
const std::string kField = "{\\field{\\*\\fldinst{HYPERLINK \"http://a.example/\"}}{\\fldrslt {here}}}";

std::string Word(const std::string& text)
{
    return "\\fs20\\cf0\\f0\\charscalex100 {" + text + "}";
}

class ElementParagraphs : public ::testing::Test {
protected:
    // A line "go <link>" at (10, 20) sized 100 x 20, with members "b" and "c" elsewhere.
    CRtfXmlText* LineWithMembers()
    {
        CRtfXmlText* line = m_texts.Add(CRect(10, 20, 110, 40), "go " + kLink);
        line->m_members = new DebugRtfXmlTextList; // the line deletes it
        TextElements::Fill(*line->m_members.Get(), {m_texts.Add(CRect(200, 20, 220, 40), "b"),
                                       m_texts.Add(CRect(300, 60, 330, 70), "c")});
        return line;
    }

    TextElements m_texts;
    CRtfXmlText* m_line = nullptr;
};

TEST_F(ElementParagraphs, FramePerElementAtItsOwnPlace)
{
    m_line = LineWithMembers();
    std::string out = "stale";
    EXPECT_TRUE(m_line->WriteFrame(out));
    // Each frame 15 per cent larger than its box: 100 x 20 at (10, 20) is 1571 x 314 twips at
    // (136, 273).
    EXPECT_EQ(out, "\\pard \\pvpg\\phpg\\posx136\\posy273\\absw1571\\absh314\\nowrap " + Word("go " + kField) +
                       "\\par"
                       "\\pard \\pvpg\\phpg\\posx2733\\posy273\\absw314\\absh314\\nowrap " + Word("b") +
                       "\\par"
                       "\\pard \\pvpg\\phpg\\posx4099\\posy819\\absw471\\absh157\\nowrap " + Word("c") + "\\par");
}

TEST_F(ElementParagraphs, ParagraphOfTheLineAndItsMembers)
{
    m_line = LineWithMembers();
    std::string out;
    EXPECT_TRUE(m_line->WriteParagraph(out));
    EXPECT_EQ(out, "\\pard " + Word("go " + kField) + Word("b") + Word("c") + "\\par");

    EXPECT_TRUE(m_line->WritePlainParagraph(out));
    EXPECT_EQ(out, "\\pard \\f0 {go here}\\f0 {b}\\f0 {c}\\par");
}

TEST_F(ElementParagraphs, ElementWithoutMembersOrWords)
{
    CRtfXmlText* alone = m_texts.Add(CRect(0, 0, 10, 10), "a");
    CRtfXmlText* empty = m_texts.Add(CRect(0, 0, 10, 10), "");
    std::string out;
    EXPECT_TRUE(alone->WriteParagraph(out));
    EXPECT_EQ(out, "\\pard " + Word("a") + "\\par");
    EXPECT_TRUE(empty->WritePlainParagraph(out));
    EXPECT_EQ(out, "\\pard \\par");
    EXPECT_TRUE(empty->WriteFrame(out));
    EXPECT_EQ(out, "\\pard \\pvpg\\phpg\\posx0\\posy0\\absw157\\absh157\\nowrap \\par");
}

TEST(StripLinks, KeepsOnlyTheVisibleText)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"no links", "no links"},
        {"a <#dsAnchor#target~dsAnchor#>link</~dsAnchor#> b", "a link b"},
        {"<#dsAnchor#t1~dsAnchor#>1</~dsAnchor#>-<#dsAnchor#t2~dsAnchor#>2</~dsAnchor#>", "1-2"},
        // Without an end marker the text stays whole.
        {"a <#dsAnchor#t~dsAnchor#>link", "a <#dsAnchor#t~dsAnchor#>link"},
        // A lone end marker goes.
        {"a</~dsAnchor#>b</~dsAnchor#>", "ab"},
        // A link without its target marker keeps nothing between its start and end.
        {"a<#dsAnchor#lost</~dsAnchor#>b", "ab"},
        // The end marker holds a target marker; it is not taken for the link's own.
        {"a<#dsAnchor#t</~dsAnchor#>~dsAnchor#>b", "a~dsAnchor#>b"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        CRtfXmlText::StripLinks(out, c.in);
        EXPECT_EQ(out, c.out) << c.in;
    }
}

} // namespace
