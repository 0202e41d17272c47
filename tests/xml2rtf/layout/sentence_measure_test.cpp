/*
 * Tests MeasureSentence and FitSentenceBox, which set an element's text rectangle from its words
 * as measured in the face of its font table entry. m_measurer counts the calls and records the
 * last face asked for.
 */
#include "tests/xml2rtf/layout/layout_fixture.h"
#include "xml2rtf/layout/sentence_measure.h"

namespace {

using SentenceMeasure = LayoutTest;

// Two words of 13 units at size 10, 13 high: the words measure 26 × 13.
TEST_F(SentenceMeasure, MeasureSetsTheBoxFromTheWords)
{
    // A box wider than the words shrinks to them from its top-left corner, and one no wider keeps
    // its size. A box with no height grows upward from its bottom. One with no width takes their
    // width ending at its right edge, 100 minus 26 = 74, except the box with top 5, which starts
    // at its left edge.
    struct Case {
        const char* name;
        CRect box;
        CRect measured;
    } cases[] = {
        {"narrower than the box", {100, 200, 200, 220}, {100, 200, 126, 213}},
        {"no height: grows upwards", {100, 220, 200, 220}, {100, 207, 126, 220}},
        {"wider than the box: kept", {100, 200, 110, 220}, {100, 200, 110, 220}},
        {"as wide as the box: kept", {100, 200, 126, 220}, {100, 200, 126, 220}},
        {"no width: ends at its right edge", {100, 200, 100, 220}, {74, 200, 100, 213}},
        {"no width, high up: starts at its left edge", {100, 5, 100, 20}, {100, 5, 126, 18}},
    };
    for (const Case& c : cases) {
        CRtfXmlText* text = Text(c.box, {"ab", "cd"});
        MeasureSentence(&m_document.m_fontTable, *text);
        EXPECT_EQ(text->GetTextRect(), c.measured) << c.name;
    }
}

TEST_F(SentenceMeasure, MeasuresAtTheElementsSizeInItsFace)
{
    CRtfXmlText* text = Text({0, 0, 500, 50}, {"ab"}, 20);
    // The word's own size is set lower, so only the element's size, 20, can explain the result.
    text->m_sentence.GetHeadWord()->m_nFontSize = 10;
    MeasureSentence(&m_document.m_fontTable, *text);
    EXPECT_EQ(text->GetTextRect(), CRect(0, 0, 28, 28)); // size 20 is measured as 21: 28 pixels
    EXPECT_EQ(m_measurer.lastFace, m_document.m_fontTable.FindByIndex(0)->m_strName);
}

TEST_F(SentenceMeasure, NothingChangesWithoutDocumentOrFontEntry)
{
    const CRect box(100, 200, 200, 220);
    CRtfXmlText* text = Text(box);
    MeasureSentence(nullptr, *text);
    EXPECT_EQ(text->GetTextRect(), box);
    // An index with no font table entry changes nothing and never reaches the measurer, as the
    // call count checks.
    text->m_nFontIndex = 7;
    MeasureSentence(&m_document.m_fontTable, *text);
    EXPECT_EQ(text->GetTextRect(), box);
    EXPECT_EQ(FitSentenceBox(&m_document.m_fontTable, *text), 0);
    EXPECT_EQ(text->GetTextRect(), box);
    EXPECT_EQ(m_measurer.calls, 0);
        EXPECT_EQ(FitSentenceBox(nullptr, *text), 0);
}

TEST_F(SentenceMeasure, FitBoxTakesTheMeasuredExtent)
{
    CRtfXmlText* text = Text({100, 200, 110, 220}, {"ab", "cd"}, 11);
    EXPECT_EQ(FitSentenceBox(&m_document.m_fontTable, *text), 11);
    EXPECT_EQ(text->GetTextRect(), CRect(100, 200, 130, 215)); // 15 pixels, 7.5 per byte

    // With no words the box collapses to its top-left corner and the result is 0.
    CRtfXmlText* empty = Text({100, 200, 110, 220}, {}, 11);
    EXPECT_EQ(FitSentenceBox(&m_document.m_fontTable, *empty), 0);
    EXPECT_EQ(empty->GetTextRect(), CRect(100, 200, 100, 200));
}

} // namespace
