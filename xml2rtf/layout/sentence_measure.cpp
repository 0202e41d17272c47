/*
 * Measures a text element's words in the face of its font and resizes the element's text rectangle
 * from the result. MeasureWords sums the words' widths and takes their tallest height. FaceOfFont
 * finds the face; without one, both resizers leave the element unchanged. MeasureSentence only
 * narrows a box or fills in a missing width, while FitSentenceBox sets the right and bottom edges
 * outright.
 */
#include "xml2rtf/layout/sentence_measure.h"

#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/model/font_table.h"

#include <algorithm>

SentenceExtent MeasureWords(CRtfSentence& sentence, uint16_t size, const std::string& face)
{
    SentenceExtent extent;
    for (CRtfSentence::Position position = sentence.GetHeadPosition(); position;) {
        const TextExtent word = sentence.GetNext(position)->MeasureWordExtent(size, face);
        extent.width += word.cx;
        extent.height = std::max(extent.height, word.cy);
    }
    return extent;
}

const std::string* FaceOfFont(const CRtfFontTable* fonts, int32_t fontIndex)
{
    const TRtfFontData<void>* entry = fonts ? fonts->FindByIndex(fontIndex) : nullptr;
    return entry ? &entry->m_strName : nullptr;
}

void MeasureSentence(const CRtfFontTable* fonts, CRtfXmlText& text)
{
    const std::string* face = FaceOfFont(fonts, text.m_nFontIndex);
    if (!face)
        return;
    const SentenceExtent words = MeasureWords(text.m_sentence, text.m_nFontSize, *face);
    const int64_t w = words.width;
    const int64_t h = words.height;
    CRect& box = text.TextRect();
    // Edges wrap around at 32 bits, as the layout's integer arithmetic does everywhere.
    const auto edge = [](int64_t value) { return static_cast<int32_t>(value); };
    // Only narrower words shrink the box; wider words leave a box of non-zero width as it is. For
    // example, a box from 100 to 400 with words 200 wide gets its right edge moved to 300.
    if (w < box.Width()) {
        if (box.Height() == 0) // grows upwards from its base line
            box = CRect(box.left, edge(box.bottom - h), edge(box.left + w), box.bottom);
        else
            box = CRect(box.left, box.top, edge(box.left + w), edge(box.top + h));
    } else if (box.Width() == 0) {
        if (box.top + h >= w)
            box = CRect(edge(box.right - w), box.top, box.right, edge(box.top + h));
        else
            box = CRect(box.left, box.top, edge(box.left + w), edge(box.top + h));
    }
}

uint16_t FitSentenceBox(const CRtfFontTable* fonts, CRtfXmlText& text)
{
    const std::string* face = FaceOfFont(fonts, text.m_nFontIndex);
    if (!face)
        return 0;
    const SentenceExtent words = MeasureWords(text.m_sentence, text.m_nFontSize, *face);
    CRect& box = text.TextRect();
    // The edges follow the words even when there are none: an empty sentence measures 0 by 0, so
    // the box collapses to its top-left corner and the call returns 0.
    box = CRect(box.left, box.top, static_cast<int32_t>(box.left + words.width),
                static_cast<int32_t>(int64_t(box.top) + words.height));
    return text.m_sentence.IsEmpty() ? 0 : text.m_nFontSize;
}
