#pragma once
#include "xml2rtf/model/sentence.h"

#include <cstdint>
#include <string>

class CRtfDocument;

// The measured words of a sentence: their widths summed, their largest height.
struct SentenceExtent {
    int64_t width = 0;
    int32_t height = 0;
};

SentenceExtent MeasureWords(CRtfSentence& sentence, uint16_t size, const std::string& face);

// The face of the element's font table entry in the document; null when the document has no
// entry of that index.
const std::string* FaceOfFont(const CRtfDocument& document, int32_t fontIndex);
