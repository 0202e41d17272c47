#pragma once
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"
#include "xml2rtf/model/word.h"

#include <cstdint>
#include <string>

class CRtfXmlText;

// The words of one text element, in file order. It owns them.
class CRtfSentence : public TSafeList<TRtfWord<void>> {
public:
    CRtfSentence() = default;
    ~CRtfSentence() override;

    // Callers test the count first.
    TRtfWord<void>* GetHeadWord() const { return GetHead(); }
    TRtfWord<void>* GetTailWord() const { return GetTail(); }

    // Every word's text as stored, link markup included, without separator.
    std::string GetText() const;
    // Word writer: every word's text with its font only.
    std::string GetPlainRtf() const;

    // Word writer: every word's RTF, raised by rise units, trimmed when asked.
    std::string GetRtf(int8_t rise, bool trim) const;

};
