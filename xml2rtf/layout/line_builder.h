#pragma once
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <cstdint>

class CRtfFontTable;
class CRtfXmlText;

// Files the text elements of one page as they are read: elements in the page's orientation
// become lines or join the last line, the others are kept apart as rotated texts. The lists
// hold the page's elements without owning them.
class CRtfLineBuilder {
public:
    CRtfLineBuilder() = default;
    CRtfLineBuilder(const CRtfLineBuilder&) = delete;
    CRtfLineBuilder& operator=(const CRtfLineBuilder&) = delete;

    // 1 when the element was filed (also when acceptance took it into a line's members).
    int32_t AddText(const CRtfFontTable* fonts, TSafeHandle<CRtfXmlText> text);
    // Fits the element's box to its words and keeps it as a rotated text.
    int32_t AppendRotated(const CRtfFontTable* fonts, TSafeHandle<CRtfXmlText> text);
    // Fits the element's font size, then joins it into the last line or makes it a line.
    int32_t AddOrMerge(const CRtfFontTable* fonts, TSafeHandle<CRtfXmlText> text);

    // The line heads in reading order; each may carry the elements joined into it.
    DebugRtfXmlTextList Lines;
    // Elements whose rotation does not fit the page's, in reading order.
    DebugRtfXmlTextList RotatedTexts;
};
