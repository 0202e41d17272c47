#include "xml2rtf/layout/shown_width.h"

#include "platform/wrap_int.h"
#include "xml2rtf/layout/sentence_measure.h"
#include "xml2rtf/model/xml_text.h"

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

// The em of the word in twips at its written size; raised words are written larger.
int32_t EmTwips(const TRtfWord<void>& word, bool raised)
{
    return word.m_nFontSize * kTwipsPerPoint + (raised ? kRaisedHalfPoints * kTwipsPerPoint / 2 : 0);
}

int64_t WordsTwips(const CRtfSentence& sentence, const CRtfFontTable& fonts, bool raised)
{
    int64_t twips = 0;
    for (CRtfSentence::Position position = sentence.GetHeadPosition(); position;) {
        const TRtfWord<void>* word = sentence.GetNext(position);
        const std::string* face = FaceOfFont(&fonts, word->m_nFontIndex);
        if (!face || word->m_strText.empty())
            continue;
        twips += Scaled(word->MeasureShown(*face, EmTwips(*word, raised)).cx, word->m_nHorzScale);
    }
    return twips;
}

// Blanks after the piece: in the face, size and scale of its last word, upright and regular.
int64_t BlanksTwips(const CRtfXmlText& piece, int32_t count, const CRtfFontTable& fonts)
{
    if (piece.m_sentence.IsEmpty())
        return 0;
    const TRtfWord<void>* last = piece.m_sentence.GetTailWord();
    const std::string* face = FaceOfFont(&fonts, last->m_nFontIndex);
    if (!face)
        return 0;
    const std::string blanks(static_cast<size_t>(count), ' ');
    const std::u32string longer(LongerBlanks(blanks, *face), kSixPerEmSpace);
    const TextExtent extent =
        ScreenTextMeasurer().Measure(*face, last->m_nFontSize * kTwipsPerPoint, false, false, blanks, longer);
    return Scaled(extent.cx, last->m_nHorzScale);
}

// Walks the line's pieces as the line writer writes them: visit(piece, blanks before it, whether
// it is raised or lowered, whether it is raised with a rise) for each.
template <class Visit>
void ForEachPiece(CRtfXmlText& line, Visit&& visit)
{
    CRtfXmlText* previous = nullptr;
    bool previousScript = false;
    for (CRtfXmlText* piece : line.PiecesLeftToRight(false)) {
        const int32_t script = previous ? piece->IsSuperOrSubscript(previous) : 0;
        int32_t blanks = 0;
        if (previous && script == 0 && !previousScript) {
            bool tab = false;
            bool gap = false;
            piece->FormatGap(previous, 0, tab, gap, blanks);
            if (!gap)
                blanks = 0;
        }
        // The rise the line writer hands the word writer; only a rise enlarges the words.
        const bool raised = script == 1 &&
                            static_cast<int8_t>(WrapSub(WrapSub(previous->m_rcText.bottom, piece->m_rcText.bottom), 1)) != 0;
        visit(*piece, previous, std::max(blanks, 0), script != 0, raised);
        previous = piece;
        previousScript = script != 0;
    }
}

} // namespace

int64_t ShownLineTwips(CRtfXmlText& line, const CRtfFontTable& fonts)
{
    if (line.m_nFlags & CRtfXmlText::kTableRow)
        return 0;
    if (line.m_members && !line.m_members->IsEmpty() && line.IsStacked())
        return 0;
    int64_t twips = 0;
    ForEachPiece(line, [&](CRtfXmlText& piece, CRtfXmlText* previous, int32_t blanks, bool script, bool raised) {
        if (blanks > 0)
            twips += BlanksTwips(*previous, blanks, fonts);
        const int64_t words = WordsTwips(piece.m_sentence, fonts, raised);
        twips += script ? words * kScriptPercent / 100 : words;
    });
    return twips;
}

int64_t ShownBlankTwips(CRtfXmlText& line, const CRtfFontTable& fonts)
{
    const std::vector<CRtfXmlText*> pieces = line.PiecesLeftToRight(false);
    return BlanksTwips(*pieces.back(), 1, fonts);
}

int64_t ShownWidestWordTwips(CRtfXmlText& line, const CRtfFontTable& fonts)
{
    // Pieces the line writer puts side by side without blanks make one word.
    int64_t widest = 0;
    int64_t word = 0;
    auto end = [&] {
        widest = std::max(widest, word);
        word = 0;
    };
    ForEachPiece(line, [&](CRtfXmlText& piece, CRtfXmlText*, int32_t blanks, bool script, bool raised) {
        if (blanks > 0)
            end();
        for (CRtfSentence::Position position = piece.m_sentence.GetHeadPosition(); position;) {
            const TRtfWord<void>* run = piece.m_sentence.GetNext(position);
            const std::string* face = FaceOfFont(&fonts, run->m_nFontIndex);
            if (!face)
                continue;
            std::string text;
            CRtfXmlText::StripLinks(text, run->m_strText);
            for (size_t at = 0; at < text.size();) {
                if (text[at] == ' ') {
                    end();
                    at = std::min(text.find_first_not_of(' ', at), text.size());
                    continue;
                }
                const size_t stop = std::min(text.find(' ', at), text.size());
                const int64_t twips = Scaled(
                    run->MeasureShown(*face, EmTwips(*run, raised), text.substr(at, stop - at)).cx, run->m_nHorzScale);
                word += script ? twips * kScriptPercent / 100 : twips;
                at = stop;
            }
        }
    });
    end();
    return widest;
}
