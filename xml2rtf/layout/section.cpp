/*
 * Turns one section's column groups, left to right, into RTF text. The section owns its
 * CRtfParagraphs and deletes them when destroyed; they are made empty from a count, or one per
 * band block. Write first stretches the columns over the section's rectangle, then fits them to
 * their text. It then emits either the lone column as it is, or a column-definition header
 * followed by each column.
 */
#include "xml2rtf/layout/section.h"

#include "platform/format.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

CRtfSection::CRtfSection(int32_t columns)
{
    for (int32_t i = 0; i < columns; ++i)
        m_columns.AddTail(new CRtfParagraphs);
}

CRtfSection::CRtfSection(TSafeHandle<DebugRtfXmlTextList> band)
{
    for (DebugRtfXmlTextList::Position p = band->GetHeadPosition(); p;) {
        CRtfXmlText* block = band->GetNext(p);
        m_columns.AddTail(new CRtfParagraphs(block));
        m_rect = CRect::Union(m_rect, block->LayoutRect());
    }
}

CRtfSection::~CRtfSection()
{
    for (ColumnPosition p = m_columns.GetHeadPosition(); p;)
        delete m_columns.GetNext(p);
}

std::string CRtfSection::Write(TSafeHandle<CRtfPage> page)
{
    // Fitting moves the boundaries that SetColumnRects has just set, so these two calls must run
    // in this order.
    SetColumnRects(page);
    FitColumnsToText(page);
    if (m_columns.GetCount() == 1)
        return m_columns.GetHead()->Write(page);
    if (m_columns.IsEmpty())
        return {};
    std::string text = WriteColumnDefs(page);
    for (ColumnPosition p = m_columns.GetHeadPosition(); p;) {
        text += m_columns.GetNext(p)->Write(page);
        // p is null after the last column, so "\column" only separates columns and never trails
        // the text.
        if (p)
            text += "\\column";
    }
    return text;
}

std::string CRtfSection::WriteColumnDefs(TSafeHandle<CRtfPage>) const
{
    const int32_t count = m_columns.GetCount();
    std::string defs = StrFormat("\\cols%u", static_cast<uint32_t>(count));
    int32_t number = 0;
    for (ColumnPosition p = m_columns.GetHeadPosition(); p;) {
        const CRtfParagraphs* column = m_columns.GetNext(p);
        // Column widths are kept in layout units and written in twips.
        const auto width = static_cast<uint32_t>(XmlToTwips(column->m_rect.Width()));
        StrAppendFormat(defs, "\\colno%u\\colw%u", static_cast<uint32_t>(++number), width);
        // The space right of a column belongs to the column itself.
        if (p)
            defs += "\\colsr-0";
    }
    return defs;
}

int32_t CRtfSection::SetColumnRects(TSafeHandle<CRtfPage>)
{
    CRtfParagraphs* previous = nullptr;
    for (ColumnPosition p = m_columns.GetHeadPosition(); p;) {
        CRtfParagraphs* column = m_columns.GetNext(p);
        column->SetTop(m_rect.top);
        column->SetBottom(m_rect.bottom);
        if (!previous)
            column->SetLeft(m_rect.left);
        else
            previous->SetRight(column->m_rect.left);
        if (!p)
            column->SetRight(m_rect.right);
        previous = column;
    }
    return 1;
}
