#pragma once
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <cstdint>

class CRtfPage;
class CRtfXmlText;

// The element leaves the page's line lists: the ordered one and the line builder's.
void LeaveLines(CRtfXmlText* element, TSafeHandle<DebugRtfXmlTextList> lines, TSafeHandle<CRtfPage> page);
// Joins the piece into the line as a member line, the piece's own members following it.
void JoinInto(CRtfXmlText* line, CRtfXmlText* piece);

// Whether a reader can show each word of the block, written from its left edge, before the
// edge. Without the document's fonts nothing can be measured, and it can.
bool FitsBefore(CRtfXmlText& block, int32_t edge);
// A block of a band that would make a column narrower than one of its words, up to the next
// block, is joined by that block: the two make one line, which leaves the line lists.
void JoinBlocksTooNarrowForTheirWords(DebugRtfXmlTextList& band, TSafeHandle<DebugRtfXmlTextList> lines,
                                      TSafeHandle<CRtfPage> page);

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
