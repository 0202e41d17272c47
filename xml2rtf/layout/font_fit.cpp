/*
 * Chooses font sizes for text elements by measuring their words in the element's font face and
 * stepping the size down one point at a time. FitFontSize shrinks words wider than the box, may go
 * further for rotated text, and trims a justification blank from an end word, moving that box edge
 * to the measured width. ShrinkWordsToWidth only shrinks until the words fit. Both give the chosen
 * size to every word but leave the element's own m_nFontSize to the caller. DecreaseFontSize
 * lowers an element, its words and its members by a fixed amount, and SetWordFlags adds style bits
 * to the element's words.
 */
#include "xml2rtf/layout/font_fit.h"

#include "xml2rtf/layout/sentence_measure.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <cctype>
#include <cstdlib>

namespace {

// Words at least this many units wider than their box make the size one step smaller.
constexpr int64_t kFitSlack = 4;
// Shrinking for width stops at this size; only the rotated step in FitFontSize may go lower.
constexpr int32_t kSmallestFittedSize = 6;
// A word that justification widened carries a word spacing above this.
constexpr int16_t kPlainWordSpacing = 1000;

// Sets the sentence's words, not the element holding them, to one size.
void SetWordSizes(CRtfSentence& sentence, uint16_t size)
{
    for (CRtfSentence::Position position = sentence.GetHeadPosition(); position;)
        sentence.GetNext(position)->m_nFontSize = size;
}

void TrimSpace(std::string& text)
{
    size_t first = 0;
    // The cast keeps std::isspace defined for bytes with the high bit set; a text of only blanks
    // ends up empty.
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    text = text.substr(first, last - first);
}

} // namespace

uint16_t FitFontSize(const CRtfFontTable* fonts, CRtfXmlText& element)
{
    const std::string* face = FaceOfFont(fonts, element.m_nFontIndex);
    if (!face)
        return 0;
    CRtfSentence& sentence = element.m_sentence;
    const bool rotated = element.m_nRotation != 0 && element.m_page && element.m_page->m_nRotation != 0;
    const int64_t boxWidth = element.m_rcText.Width();
    uint16_t size = element.m_nFontSize;
    // Holds the excess of the last rotated step, so rotated shrinking ends once a smaller size
    // leaves the excess unchanged.
    int64_t previous = -1;
    int64_t sum = 0;
    for (;;) {
        sum = MeasureWords(sentence, size, *face).width;
        const int64_t excess = std::llabs(sum - boxWidth);
        // size - 1 is computed as int, so it cannot wrap. Only words wider than the box by at
        // least kFitSlack shrink. Example: box 100, words 112 at size 10, 104 at 9 and 98 at 8;
        // sizes 10 and 9 step down, and 8 stops because 98 < 100.
        if (size - 1 >= kSmallestFittedSize && sum >= boxWidth && excess >= kFitSlack) {
            --size;
            continue;
        }
        // Rotated text on a rotated page is brought down until it stops fitting closely; the
        // size never goes below 1.
        if (rotated && excess < kFitSlack && excess != previous && size > 1) {
            --size;
            previous = excess;
            continue;
        }
        break;
    }

    // A blank that justification put at an end of the text is not part of the box.
    if (!sentence.IsEmpty()) {
        TRtfWord<void>* first = sentence.GetHeadWord();
        if (!first->m_strText.empty() && first->m_strText.front() == ' ' && first->m_nWordSpacing > kPlainWordSpacing) {
            TrimSpace(first->m_strText);
            // The left edge moves to right minus sum, the width measured at the final size.
            element.m_rcText.left = static_cast<int32_t>(element.m_rcText.right - sum);
        }
        TRtfWord<void>* last = sentence.GetTailWord();
        if (!last->m_strText.empty() && last->m_strText.back() == ' ' && last->m_nWordSpacing > kPlainWordSpacing) {
            TrimSpace(last->m_strText);
            // The right edge is set from the left edge, moved or not, plus that same width.
            element.m_rcText.right = static_cast<int32_t>(element.m_rcText.left + sum);
        }
    }
    // The element's m_nFontSize is not touched here; the caller decides whether to take the
    // returned size.
    SetWordSizes(sentence, size);
    return size;
}

uint16_t ShrinkWordsToWidth(const CRtfFontTable* fonts, CRtfXmlText& text)
{
    const std::string* face = FaceOfFont(fonts, text.m_nFontIndex);
    if (!face)
        return 0;
    const int64_t boxWidth = text.m_rcText.Width();
    uint16_t size = text.m_nFontSize;
    for (;;) {
        const int64_t sum = MeasureWords(text.m_sentence, size, *face).width;
        // Stops at the first size whose words fit, or at size 6 whatever they measure; an element
        // starting at 6 or below is measured once and kept.
        if (size - 1 < kSmallestFittedSize || sum <= boxWidth)
            break;
        --size;
    }
    SetWordSizes(text.m_sentence, size);
    return size;
}

int32_t CRtfXmlText::DecreaseFontSize(int32_t n)
{
    m_nFontSize = static_cast<uint16_t>(m_nFontSize - n);
    SetWordSizes(m_sentence, m_nFontSize);
    // With no words, 0 is returned before the members are reached, so they keep their sizes.
    if (m_sentence.IsEmpty())
        return 0;
    if (m_members) {
        for (DebugRtfXmlTextList::Position position = m_members->GetHeadPosition(); position;) {
            CRtfXmlText* member = m_members->GetNext(position);
            // Each member loses the same n from its own size, so the differences between members
            // stay.
            member->m_nFontSize = static_cast<uint16_t>(member->m_nFontSize - n);
            SetWordSizes(member->m_sentence, member->m_nFontSize);
        }
    }
    return 1;
}

int32_t CRtfXmlText::SetWordFlags(const uint8_t* style)
{
    if (!style || m_sentence.IsEmpty())
        return 0;
    // The style byte is ORed in, so flags already set on a word stay set.
    for (CRtfSentence::Position position = m_sentence.GetHeadPosition(); position;)
        m_sentence.GetNext(position)->m_nStyle |= *style;
    return 1;
}
