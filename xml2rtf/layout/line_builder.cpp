#include "xml2rtf/layout/line_builder.h"

#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"

#include <new>

namespace {

// Elements no more than this wide are slivers, not text of their own.
constexpr int32_t kSliverWidth = 1;

} // namespace

int32_t CRtfPage::AddText(TSafeHandle<CRtfDocument> document, TSafeHandle<CRtfXmlText> text)
{
    if (!m_pLineBuilder)
        m_pLineBuilder = new (std::nothrow) CRtfLineBuilder;
    return m_pLineBuilder ? m_pLineBuilder->AddText(document, text) : 0;
}

int32_t CRtfLineBuilder::AddText(TSafeHandle<CRtfDocument> document, TSafeHandle<CRtfXmlText> text)
{
    if (!document || !text || !text->m_page)
        return 0;
    CRtfPage& page = *text->m_page;
    CRect& box = text->TextRect();
    const CRect t = box;
    const int32_t w = t.Width();
    const int32_t h = t.Height();
    const int32_t pageWidth = page.Width();
    const int32_t pageHeight = page.Height();
    const int32_t er = text->m_nRotation;
    // Edges wrap around at 32 bits, as the layout's integer arithmetic does everywhere.
    const auto edge = [](int64_t value) { return static_cast<int32_t>(value); };

    enum class Route { Line, PageLine, Rotated };
    Route route = Route::Rotated;
    switch (page.m_nRotation) {
    case 90:
        if (IsRotated(er))
            route = Route::Line;
        else
            box = CRect(t.top, edge(int64_t(pageWidth) - t.left - h), edge(int64_t(t.top) + w),
                        edge(int64_t(pageWidth) - t.left));
        break;
    case 180:
        if (er == 180)
            route = Route::Line;
        else if (er != 90)
            box = CRect(edge(int64_t(pageWidth) - t.left - h), edge(int64_t(pageHeight) - t.bottom),
                        edge(int64_t(pageWidth) - t.left), edge(int64_t(pageHeight) - t.bottom));
        break;
    case 270:
        if (er == 90)
            box = CRect(edge(int64_t(t.left) - w), edge(int64_t(t.top) - h), t.left, t.top);
        else if (er != 180 && er != 270)
            route = Route::Line;
        break;
    default:
        if (!IsRotated(er))
            route = Route::PageLine;
        break;
    }

    switch (route) {
    case Route::Rotated:
        return AppendRotated(document, text);
    case Route::PageLine:
        // Compared unsigned: a negative width counts as wide.
        return static_cast<uint32_t>(w) > kSliverWidth ? AddOrMerge(document, text) : 0;
    case Route::Line:
        break;
    }
    if (w > kSliverWidth)
        return AddOrMerge(document, text);
    // A sliver on a rotated page is looked at again as a box without width.
    box.right = box.left;
    int32_t absorbed = 0;
    if (page.AcceptText(text, absorbed))
        return AddOrMerge(document, text);
    return absorbed;
}

int32_t CRtfLineBuilder::AppendRotated(TSafeHandle<CRtfDocument> document, TSafeHandle<CRtfXmlText> text)
{
    if (!text)
        return 0;
    text->m_sentence.FitBox(document, text);
    RotatedTexts.AddTail(text.Get());
    return 1;
}

int32_t CRtfLineBuilder::AddOrMerge(TSafeHandle<CRtfDocument> document, TSafeHandle<CRtfXmlText> text)
{
    if (!text)
        return 0;
    if (text->m_nFontSize >= 6)
        if (const uint16_t size = text->m_sentence.FitFontSize(document, text))
            text->m_nFontSize = size;
    if (!Lines.IsEmpty()) {
        int32_t where = 0;
        if (Lines.GetTail()->JoinLine(text, &where))
            return 1;
    }
    text->SetLayoutRect(text->GetTextRect());
    Lines.AddTail(text.Get());
    return 1;
}
