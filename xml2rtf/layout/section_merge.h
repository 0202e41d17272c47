#pragma once
#include "xml2rtf/base/safe_handle.h"

#include <cstdint>

class CRtfXmlText;

// What the column search tells the merge pass about one block besides the column itself.
class CRtfColumnMatch {
public:
    CRtfColumnMatch() = default;
    ~CRtfColumnMatch() = default;
    CRtfColumnMatch(const CRtfColumnMatch&) = delete;
    CRtfColumnMatch& operator=(const CRtfColumnMatch&) = delete;

    // 1 when the block needs a column of its own beside the one reported.
    uint8_t m_bNewColumn = 0;
    TSafeHandle<CRtfXmlText> m_block;
};
