/*
 * Checks how FitFontSize, ShrinkWordsToWidth, DecreaseFontSize and SetWordFlags change font sizes
 * and word styles, measured with the fake measurer so every width is a known number. Each case
 * builds an element with the fixture's Text helper and sets the rotations of the shared page and
 * the element. It then calls the function under test and reads back the returned size and each
 * word's size. FitFontSize returns a size and writes it to the words, but the element's own
 * m_nFontSize is left for the caller to store.
 */
#include "tests/xml2rtf/layout/layout_fixture.h"
#include "xml2rtf/layout/font_fit.h"
#include "xml2rtf/layout/sentence_measure.h"

namespace {

using FontFit = LayoutTest;

// Collects every word's font size in sentence order; the walk ends when GetNext leaves the
// position null.
std::vector<uint16_t> WordSizes(const CRtfXmlText* text)
{
    std::vector<uint16_t> sizes;
    for (CRtfSentence::Position position = text->m_sentence.GetHeadPosition(); position;)
        sizes.push_back(text->m_sentence.GetNext(position)->m_nFontSize);
    return sizes;
}

// "abcd" is 26 units wide at size 10, 24 at 9, 22 at 8, 18 at 7, 16 at 6.
TEST_F(FontFit, ShrinksWhileTheWordsAreFourUnitsWiderThanTheBox)
{
    struct Case {
        const char* name;
        uint16_t size;
        int32_t boxWidth;
        bool rotated; // element and page both turned by 90 degrees
        uint16_t fitted;
    } cases[] = {
        {"three wider: kept", 10, 23, false, 10},
        {"four wider: one step", 10, 22, false, 9},
        {"far too wide: stops at 6", 10, 1, false, 6},
        {"size 7 stops at 6", 7, 1, false, 6},
        {"size 6 is never shrunk", 6, 1, false, 6},
        {"narrower: kept", 10, 100, false, 10},
        {"rotated, fitting closely: down until it no longer does", 10, 26, true, 8},
        {"rotated, far too narrow: the first pass only", 10, 1, true, 6},
        {"rotated, far too wide: kept", 10, 100, true, 10},
    };
    // Traced: at size 10 "abcd" is 26 wide, so a 22 box is exceeded by 4 and the size drops to 9.
    // There 24 exceeds it by only 2 and shrinking stops. Upright cases stop at 6, and a size of 6
    // comes back unchanged.
    for (const Case& c : cases) {
        CRtfXmlText* text = Text({0, 0, c.boxWidth, 20}, {"abcd"}, c.size);
        // Page and element rotations are both set on every pass because the fixture's page is
        // shared by all cases.
        m_page.m_nRotation = c.rotated ? 90 : 0;
        text->m_nRotation = c.rotated ? 90 : 0;
        EXPECT_EQ(FitFontSize(&m_document.m_fontTable, *text), c.fitted) << c.name;
        EXPECT_EQ(WordSizes(text), std::vector<uint16_t>{c.fitted}) << c.name;
        EXPECT_EQ(text->m_nFontSize, c.size) << c.name; // the caller stores it
    }
}

TEST_F(FontFit, LineOfIdeographsFitsItsBox)
{
    // Eight ideographs are eight ems wide: 72 units at size 7, 88 at 8. Measured as narrow
    // stand-ins they would fit at size 14, twice too large.
    std::string ideographs;
    for (int i = 0; i < 8; ++i)
        ideographs += "\\uc1\\u" + std::to_string(20013 + i) + "X";
    CRtfXmlText* text = Text({0, 0, 80, 20}, {ideographs}, 16);
    EXPECT_EQ(FitFontSize(&m_document.m_fontTable, *text), 7);
    // Cross-check with the sentence measurer: the fitted size really gives a width of at most 80
    // in the document's font.
    EXPECT_LE(MeasureWords(text->m_sentence, 7, "Times New Roman").width, 80);

    // Beside two letters an ideograph counts as a whole em: 30 units at size 11 (a stand-in
    // would have let size 15 pass).
    CRtfXmlText* mixed = Text({0, 0, 30, 20}, {"ab\\uc1\\u20013X"}, 16);
    EXPECT_EQ(FitFontSize(&m_document.m_fontTable, *mixed), 11);
}

TEST_F(FontFit, RotatedTextNeverGoesBelowSizeOne)
{
    // "a" measures 1 unit at size 2 and 0 at size 1: each step changes the difference.
    m_page.m_nRotation = 270;
    CRtfXmlText* text = Text({0, 0, 2, 20}, {"a"}, 2);
    text->m_nRotation = 90;
    // Starting from 2, one step lands on 1, the lowest size the rotated fit returns here.
    EXPECT_EQ(FitFontSize(&m_document.m_fontTable, *text), 1);
}

TEST_F(FontFit, BlankThatJustificationAddedLeavesTheBox)
{
    struct Case {
        const char* name;
        std::initializer_list<std::string> words;
        int16_t spacing; // of every word
        CRect box;
        std::vector<std::string> texts;
    } cases[] = {
        // " Smith" is 39 units wide; the box keeps its right edge.
        {"leading blank", {" Smith"}, 1200, {161, 0, 200, 20}, {"Smith"}},
        {"leading blank, plain spacing", {" Smith"}, 1000, {100, 0, 200, 20}, {" Smith"}},
        // "Jo" and "hn " are 13 and 19: the box keeps its left edge.
        {"trailing blank", {"Jo", "hn "}, 1200, {100, 0, 132, 20}, {"Jo", "hn"}},
        {"blanks at both ends of one word", {" ab "}, 1001, {174, 0, 200, 20}, {"ab"}},
    };
    // When spacing is not 1000, the blanks at the sentence's ends are stripped. The box then takes
    // the words' measured width, blanks included: " Smith" is 39, so the box becomes 161 to 200.
    // It keeps its right edge after a leading blank and its left edge when only the last word
    // ended in one. At spacing 1000, neither text nor box changes.
    for (const Case& c : cases) {
        CRtfXmlText* text = Text({100, 0, 200, 20}, c.words);
        // Every word gets the same spacing, so each outcome depends only on the case's value.
        for (CRtfSentence::Position position = text->m_sentence.GetHeadPosition(); position;)
            text->m_sentence.GetNext(position)->m_nWordSpacing = c.spacing;
        EXPECT_EQ(FitFontSize(&m_document.m_fontTable, *text), 10) << c.name;
        EXPECT_EQ(text->GetTextRect(), c.box) << c.name;
        std::vector<std::string> texts;
        for (CRtfSentence::Position position = text->m_sentence.GetHeadPosition(); position;)
            texts.push_back(text->m_sentence.GetNext(position)->m_strText);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST_F(FontFit, NoEntryNoFit)
{
    // The 1-unit box is far too narrow, so any size that survives below shows that no fitting
    // happened.
    CRtfXmlText* text = Text({0, 0, 1, 20}, {"abcd"}, 10);
    text->m_nFontIndex = 3;
    // Font index 3 has no entry in the document's font table, and a null table is treated the same
    // way: both functions return 0 and the words keep size 10.
    EXPECT_EQ(FitFontSize(&m_document.m_fontTable, *text), 0);
    EXPECT_EQ(ShrinkWordsToWidth(&m_document.m_fontTable, *text), 0);
    EXPECT_EQ(FitFontSize(nullptr, *text), 0);
    EXPECT_EQ(WordSizes(text), std::vector<uint16_t>{10});
}

TEST_F(FontFit, ShrinkWordsToWidth)
{
    struct Case {
        int32_t boxWidth;
        uint16_t size;
    } cases[] = {{26, 10}, {25, 9}, {24, 9}, {23, 8}, {1, 6}};
    // Unlike FitFontSize, any excess at all shrinks here. "ab" plus "cd" is 26 at size 10, so a 25
    // box gives 9 (24 wide) and a 23 box gives 8 (22 wide). The 1-unit box stops at 6, and the
    // element's own size stays 10.
    for (const Case& c : cases) {
        CRtfXmlText* text = Text({0, 0, c.boxWidth, 20}, {"ab", "cd"}, 10);
        EXPECT_EQ(ShrinkWordsToWidth(&m_document.m_fontTable, *text), c.size) << c.boxWidth;
        EXPECT_EQ(WordSizes(text), (std::vector<uint16_t>{c.size, c.size})) << c.boxWidth;
        EXPECT_EQ(text->m_nFontSize, 10);
    }
}

TEST_F(FontFit, DecreaseFontSizeLowersLineMembersAndWords)
{
    CRtfXmlText* line = Text({0, 0, 10, 10}, {"a", "b"}, 12);
    CRtfXmlText* member = Text({10, 0, 20, 10}, {"c"}, 300);
    line->m_members = new DebugRtfXmlTextList;
    line->m_members->AddTail(member);
    // Lowering by 1 returns 1 and moves the element, its words and its member (300 to 299) down
    // together.
    EXPECT_EQ(line->DecreaseFontSize(1), 1);
    EXPECT_EQ(line->m_nFontSize, 11);
    EXPECT_EQ(WordSizes(line), (std::vector<uint16_t>{11, 11}));
    EXPECT_EQ(member->m_nFontSize, 299);
    EXPECT_EQ(WordSizes(member), std::vector<uint16_t>{299});

    // Without words only the element's own size changes.
    CRtfXmlText* bare = Text({0, 0, 10, 10}, {}, 12);
    bare->m_members = new DebugRtfXmlTextList;
    bare->m_members->AddTail(member);
    // Without words the call returns 0 and only the element drops by 2; the member stays at 299.
    EXPECT_EQ(bare->DecreaseFontSize(2), 0);
    EXPECT_EQ(bare->m_nFontSize, 10);
    EXPECT_EQ(member->m_nFontSize, 299);
}

TEST_F(FontFit, SetWordFlags)
{
    CRtfXmlText* text = Text({0, 0, 10, 10}, {"a", "b"});
    text->m_sentence.GetHeadWord()->m_nStyle = TRtfWord<void>::kBold;
    const uint8_t underline = TRtfWord<void>::kUnderline;
    // The flag is ORed into every word's style, so the bold head word keeps bold. The call returns
    // 1 when there are words and 0 for an empty sentence.
    EXPECT_EQ(text->SetWordFlags(&underline), 1);
    EXPECT_EQ(text->m_sentence.GetHeadWord()->m_nStyle, TRtfWord<void>::kBold | TRtfWord<void>::kUnderline);
    EXPECT_EQ(text->m_sentence.GetTailWord()->m_nStyle, TRtfWord<void>::kUnderline);
    EXPECT_EQ(Text({0, 0, 10, 10}, {})->SetWordFlags(&underline), 0);
}

} // namespace
