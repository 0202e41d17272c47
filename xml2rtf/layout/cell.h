#pragma once
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <cstdint>
#include <string>

class CRtfParagraphs;
class CRtfXmlText;

// The working record of a line whose pieces stack: one borderless table row of two cells, the
// main text (the piece of least height) in one, the other pieces as a short stack of paragraphs
// in the other. Built from the line, written once, then dropped. It owns its member groups,
// never a text element.
class CRtfCell {
public:
    CRtfCell() = default;
    // An empty record unless the line has at least two member lines.
    explicit CRtfCell(TSafeHandle<CRtfXmlText> line);
    virtual ~CRtfCell();
    CRtfCell(const CRtfCell&) = delete;
    CRtfCell& operator=(const CRtfCell&) = delete;

    // The two cells of the row, without the row's own words.
    std::string Write();

    // The main text starts strictly inside the other pieces' span, where the row has no cell
    // for it.
    bool MainTextInsideMembers() const;

    // The line, then its member lines in member order.
    DebugRtfXmlTextList m_texts;
    TSafeHandle<CRtfXmlText> m_mainText;
    // The other pieces, top to bottom, one group per paragraph of the member cell.
    TSafeList<CRtfParagraphs> m_groups;
    // The union of the other pieces' text rectangles.
    CRect m_rcMembers;
    // Top of the line's paragraph.
    int32_t m_nStartY = 0;
};

// Line writer: a stacked line of two member groups or more as the cells of a table row, the
// line marked as a table row. False, with nothing changed, for a line written as pieces.
bool WriteStackedRow(CRtfXmlText& line, std::string& row);
