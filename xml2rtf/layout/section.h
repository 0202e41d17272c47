#pragma once
#include "platform/rect.h"
#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <cstdint>
#include <string>

class CRtfColumnMatch;
class CRtfPage;
class CRtfParagraphs;
class CRtfXmlText;

// One RTF section of a page: a rectangle and its column groups, left to right. It owns the
// groups, never the text elements in them.
class CRtfSection {
public:
    using ColumnList = TSafeList<CRtfParagraphs>;
    using ColumnPosition = ColumnList::Position;

    // That many empty columns (none below 1) and an all-zero rectangle.
    explicit CRtfSection(int32_t columns);
    // One column per block of the band, in band order; the rectangle is the union of the
    // blocks' layout rectangles.
    explicit CRtfSection(TSafeHandle<DebugRtfXmlTextList> band);
    virtual ~CRtfSection();
    CRtfSection(const CRtfSection&) = delete;
    CRtfSection& operator=(const CRtfSection&) = delete;

    // The section's columns: one column's paragraphs as they are, several behind their
    // column definitions with "\column" between them.
    std::string Write(TSafeHandle<CRtfPage> page);
    std::string WriteColumnDefs(TSafeHandle<CRtfPage> page) const;
    // Columns take the section's top and bottom; the first and last reach the section's left
    // and right, and each later column starts where the previous one ends. 1.
    int32_t SetColumnRects(TSafeHandle<CRtfPage> page);
    // Where a column's text, as a reader shows it, is wider than the column, the boundary after
    // the column moves right as far as the next column's own text leaves room (its lines move
    // with it only where they start left of the new boundary).
    void FitColumnsToText(TSafeHandle<CRtfPage> page);
    CRect GetRect() const { return m_rect; }

    // Section merge pass: 0 merged, 1 refused (the caller opens a new section from the blocks
    // still in the band), 5 no band or an empty one.
    int32_t MergeBand(TSafeHandle<DebugRtfXmlTextList> band, TSafeHandle<DebugRtfXmlTextList> lines,
                      TSafeHandle<CRtfPage> page);
    // The column a block goes to, or none.
    ColumnPosition FindColumn(TSafeHandle<CRtfXmlText> block, CRect rect, CRtfColumnMatch& match,
                              int32_t& insertSide, int32_t& side, TSafeHandle<DebugRtfXmlTextList> band);

    CRect m_rect;
    ColumnList m_columns;
};
