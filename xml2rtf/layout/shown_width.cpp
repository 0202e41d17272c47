#include "xml2rtf/layout/shown_width.h"

#include "platform/wrap_int.h"
#include "xml2rtf/layout/sentence_measure.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/document.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kTwipsPerPoint = 20;
// A reader sets superscript and subscript at this share of the size.
constexpr int64_t kScriptPercent = 58;
// Raised words are written this many half points larger.
constexpr int32_t kRaisedHalfPoints = 5;

int64_t Scaled(int64_t twips, uint8_t horzScale)
{
    return horzScale == 0 ? twips : twips * horzScale / 100;
}

// The words at their written sizes; raised ones as the word writer enlarges them.
int64_t WordsTwips(const CRtfSentence& sentence, const CRtfDocument& document, bool raised)
{
    int64_t twips = 0;
    for (CRtfSentence::Position position = sentence.GetHeadPosition(); position;) {
        const TRtfWord<void>* word = sentence.GetNext(position);
        const std::string* face = FaceOfFont(document, word->m_nFontIndex);
        if (!face || word->m_strText.empty())
            continue;
        const int32_t em = word->m_nFontSize * kTwipsPerPoint + (raised ? kRaisedHalfPoints * kTwipsPerPoint / 2 : 0);
        twips += Scaled(word->MeasureShown(*face, em).cx, word->m_nHorzScale);
    }
    return twips;
}

// Blanks after the piece: in the face, size and scale of its last word, upright and regular.
int64_t BlanksTwips(const CRtfXmlText& piece, int32_t count, const CRtfDocument& document)
{
    if (piece.m_sentence.IsEmpty())
        return 0;
    const TRtfWord<void>* last = piece.m_sentence.GetTailWord();
    const std::string* face = FaceOfFont(document, last->m_nFontIndex);
    if (!face)
        return 0;
    const std::string blanks(static_cast<size_t>(count), ' ');
    const std::u32string longer(LongerBlanks(blanks, *face), kSixPerEmSpace);
    const TextExtent extent =
        ScreenTextMeasurer().Measure(*face, last->m_nFontSize * kTwipsPerPoint, false, false, blanks, longer);
    return Scaled(extent.cx, last->m_nHorzScale);
}

} // namespace

int64_t ShownLineTwips(CRtfXmlText& line, const CRtfDocument& document)
{
    if (line.m_nFlags & CRtfXmlText::kTableRow)
        return 0;
    if (!line.m_members || line.m_members->IsEmpty())
        return WordsTwips(line.m_sentence, document, false);
    if (line.IsStacked())
        return 0;
    int64_t twips = 0;
    CRtfXmlText* previous = nullptr;
    bool previousScript = false;
    for (CRtfXmlText* piece : line.PiecesLeftToRight(false)) {
        const int32_t script = previous ? piece->IsSuperOrSubscript(previous) : 0;
        if (script != 0) {
            // The rise the line writer hands the word writer; only a rise enlarges the words.
            const bool raised =
                script == 1 &&
                static_cast<int8_t>(WrapSub(WrapSub(previous->m_rcText.bottom, piece->m_rcText.bottom), 1)) != 0;
            twips += WordsTwips(piece->m_sentence, document, raised) * kScriptPercent / 100;
        } else {
            if (previous && !previousScript) {
                bool tab = false;
                bool blanks = false;
                int32_t count = 0;
                piece->FormatGap(previous, 0, tab, blanks, count);
                if (blanks && count > 0)
                    twips += BlanksTwips(*previous, count, document);
            }
            twips += WordsTwips(piece->m_sentence, document, false);
        }
        previous = piece;
        previousScript = script != 0;
    }
    return twips;
}

int64_t ShownBlankTwips(CRtfXmlText& line, const CRtfDocument& document)
{
    const std::vector<CRtfXmlText*> pieces = line.PiecesLeftToRight(false);
    return BlanksTwips(*pieces.back(), 1, document);
}

int64_t ShownWidestWordTwips(const CRtfXmlText& line, const CRtfDocument& document)
{
    int64_t widest = 0;
    auto widen = [&](const CRtfXmlText& piece) {
        for (CRtfSentence::Position position = piece.m_sentence.GetHeadPosition(); position;) {
            const TRtfWord<void>* word = piece.m_sentence.GetNext(position);
            const std::string* face = FaceOfFont(document, word->m_nFontIndex);
            if (!face)
                continue;
            std::string text;
            CRtfXmlText::StripLinks(text, word->m_strText);
            for (size_t start = text.find_first_not_of(' '); start != std::string::npos;) {
                const size_t end = std::min(text.find(' ', start), text.size());
                const TextExtent extent =
                    word->MeasureShown(*face, word->m_nFontSize * kTwipsPerPoint, text.substr(start, end - start));
                widest = std::max(widest, Scaled(extent.cx, word->m_nHorzScale));
                start = text.find_first_not_of(' ', end);
            }
        }
    };
    widen(line);
    if (const DebugRtfXmlTextList* members = line.m_members.Get())
        for (DebugRtfXmlTextList::Position position = members->GetHeadPosition(); position;)
            widen(*members->GetNext(position));
    return widest;
}
