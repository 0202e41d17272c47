#include "xml2rtf/model/word.h"
#include "xml2rtf/model/xml_text.h"

#include <gtest/gtest.h>

namespace {

// raise and trim are the two arguments of GetRtf; the other fields are set on the word.
struct WordCase {
    const char* text;
    uint8_t style;
    uint16_t size;
    uint8_t scale;
    int32_t color;
    int32_t font;
    int8_t raise;
    bool trim;
    const char* rtf;
};

TEST(WordWriter, GetRtf)
{
    const WordCase cases[] = {
        {"Hello", 0x01, 12, 100, 0, 1, 0, false, "\\fs24\\cf0\\f1\\charscalex100\\b {Hello}\\b0 "},
        {"x", 0, 10, 100, 0, 0, 0, false, "\\fs20\\cf0\\f0\\charscalex100 {x}"},
        {"x", 0x03, 10, 100, 0, 0, 0, false, "\\fs20\\cf0\\f0\\charscalex100\\b \\i {x}\\b0 \\i0 "},
        {"x", 0x47, 10, 100, 0, 0, 0, false,
         "\\fs20\\cf0\\f0\\charscalex100\\b \\i \\ul \\shad {x}\\b0 \\i0 \\ul0 \\shad0 "},
        // Bits without a style word write nothing.
        {"x", 0xB8, 10, 100, 0, 0, 0, false, "\\fs20\\cf0\\f0\\charscalex100 {x}"},
        // A raised word is 2.5 points larger; the raise is halved toward zero.
        {"2", 0, 10, 100, 3, 2, 5, false, "\\fs25\\up2\\cf3\\f2\\charscalex100 {2}"},
        {"2", 0, 10, 100, 3, 2, -5, false, "\\fs25\\up-2\\cf3\\f2\\charscalex100 {2}"},
        {"2", 0, 10, 100, 3, 2, 1, false, "\\fs25\\up0\\cf3\\f2\\charscalex100 {2}"},
        {"w", 0, 9, 200, 0, 0, 0, false, "\\fs18\\cf0\\f0\\charscalex200 {w}"},
        {"w", 0, 9, 255, 0, 0, 0, false, "\\fs18\\cf0\\f0\\charscalex255 {w}"},
        {" ", 0, 10, 100, 0, 0, 0, false, "\\fs20\\cf0\\f0\\charscalex100 { }"},
        {"", 0x01, 10, 100, 0, 0, 0, false, ""},
        {"  pad \t", 0, 10, 100, 0, 0, 0, true, "\\fs20\\cf0\\f0\\charscalex100 {pad}"},
        {"  pad ", 0, 10, 100, 0, 0, 0, false, "\\fs20\\cf0\\f0\\charscalex100 {  pad }"},
        {"100%s", 0, 10, 100, 0, 0, 0, false, "\\fs20\\cf0\\f0\\charscalex100 {100%s}"},
    };
    // Each case uses a fresh element and a word that belongs to it, so no settings carry over from
    // one case to the next.
    for (const WordCase& c : cases) {
        CRtfXmlText element;
        TRtfWord<void> word(&element);
        word.SetText(c.text);
        word.m_nStyle = c.style;
        word.m_nFontSize = c.size;
        word.m_nHorzScale = c.scale;
        word.m_nColorIndex = c.color;
        word.m_nFontIndex = c.font;
        EXPECT_EQ(word.GetRtf(c.raise, c.trim), c.rtf) << '"' << c.text << "\" raise " << int(c.raise);
    }
}

TEST(WordWriter, EscapesBackslashesButKeepsReaderEscapes)
{
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a\\b", "a\\\\b"},
        // The reader's brace escapes stay RTF escapes.
        {"\\{x\\}", "\\{x\\}"},
        // A backslash of the PDF before a brace: an RTF backslash, then an RTF brace.
        {"a\\\\{", "a\\\\\\{"},
        // Unicode escapes of the pdf2xml text are RTF already.
        {"\\uc1\\u8226X item", "\\uc1\\u8226X item"},
        {"C:\\uc1x", "C:\\\\uc1x"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // A word with no element still writes. Size, colour and font stay at their defaults, which
        // the expected prefix shows as \fs20, \cf0 and \f0.
        TRtfWord<void> word(nullptr);
        word.SetText(c.text);
        word.m_nHorzScale = 100;
        EXPECT_EQ(word.GetRtf(0, false), std::string("\\fs20\\cf0\\f0\\charscalex100 {") + c.escaped + "}") << c.text;
        // The same escaping appears in the plain form, after only the font.
        word.m_nFontIndex = 4;
        EXPECT_EQ(word.GetPlainRtf(), std::string("\\f4 {") + c.escaped + "}") << c.text;
    }
}

// Style and size never reach the plain form, and empty text gives an empty string even when a font
// is set.
TEST(WordWriter, PlainRtfHasOnlyTheFont)
{
    TRtfWord<void> word(nullptr);
    word.m_nStyle = 0x03;
    word.m_nFontSize = 30;
    EXPECT_EQ(word.GetPlainRtf(), "");
    word.SetText("Text");
    word.m_nFontIndex = 2;
    EXPECT_EQ(word.GetPlainRtf(), "\\f2 {Text}");
}

// Both with no element and with an element that has no page set, the word does not use spread
// spacing.
TEST(WordWriter, SpreadSpacingNeedsAnElementOnAPage)
{
    TRtfWord<void> orphan(nullptr);
    EXPECT_FALSE(orphan.IsSpreadSpacing());
    CRtfXmlText element;
    TRtfWord<void> word(&element);
    EXPECT_FALSE(word.IsSpreadSpacing());
}

} // namespace
