#pragma once
#include "xml2rtf/model/sentence.h"

#include <cstdint>
#include <string>

class CRtfFontTable;
class CRtfXmlText;

// The measured words of a sentence: their widths summed, their largest height.
struct SentenceExtent {
    int64_t width = 0;
    int32_t height = 0;
};

SentenceExtent MeasureWords(CRtfSentence& sentence, uint16_t size, const std::string& face);

// The face of the font table's entry of that index; null without a table or such an entry.
const std::string* FaceOfFont(const CRtfFontTable* fonts, int32_t fontIndex);

// The element's text rectangle from its measured words, in the face of its font: narrower
// words narrow it (a box of no height grows upward from its base line), a box of no width gets
// theirs. Nothing changes where the face is not known.
void MeasureSentence(const CRtfFontTable* fonts, CRtfXmlText& text);
// The element's box reaches as far as its measured words; its size, 0 without words or face.
uint16_t FitSentenceBox(const CRtfFontTable* fonts, CRtfXmlText& text);
