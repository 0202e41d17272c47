#pragma once
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <cstdint>
#include <string>

class CRtfDocument;
class CRtfPage;
class CRtfSection;

// The text of a page in layout mode 0: its sections from top to bottom, each with one or more
// newspaper columns. Bands of side-by-side blocks arrive top to bottom; each opens a section
// or is merged into the columns of the last one.
class TRtfFlowingText {
public:
    using SectionList = TSafeList<CRtfSection>;

    TRtfFlowingText() = default;
    // Deletes the sections.
    virtual ~TRtfFlowingText();
    TRtfFlowingText(const TRtfFlowingText&) = delete;
    TRtfFlowingText& operator=(const TRtfFlowingText&) = delete;

    // 1 when the band opened a new section, else 0. The band stays the caller's; sections
    // keep only references to its elements.
    int32_t AddFlow(TSafeHandle<DebugRtfXmlTextList> band, TSafeHandle<DebugRtfXmlTextList> lines,
                    TSafeHandle<CRtfPage> page);
    // The RTF of every section, with its column definitions and the breaks between sections.
    std::string Write(TSafeHandle<CRtfDocument> document);
    // Stretches the sections over the text area, each starting where the one before ends; 1.
    int32_t FixSectionRects(TSafeHandle<CRtfPage> page);
    // The break written after a section.
    std::string FormatSectionBreak(TSafeHandle<CRtfPage> page) const;

    bool IsFirstMultiColumn() const;
    bool IsLastMultiColumn() const;

    SectionList m_sections;
};
