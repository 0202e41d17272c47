#include "xml2rtf/layout/line_builder.h"

#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/layout/font_fit.h"
#include "xml2rtf/layout/sentence_measure.h"
#include "xml2rtf/rtf/page.h"

#include <new>

namespace {

// Elements no more than this wide are slivers, not text of their own.
constexpr int32_t kSliverWidth = 1;

} // namespace

int32_t CRtfPage::AddText(TSafeHandle<CRtfXmlText> text)
{
    if (!m_pLineBuilder)
        m_pLineBuilder = new (std::nothrow) CRtfLineBuilder;
    return m_pLineBuilder ? m_pLineBuilder->AddText(m_pFontTable, text) : 0;
}

int32_t CRtfLineBuilder::AddText(const CRtfFontTable* fonts, TSafeHandle<CRtfXmlText> text)
{
    if (!fonts || !text || !text->m_page)
        return 0;
    // Elements come as the page is displayed, turned page or not: their rotation is against
    // the displayed page, whose rotation has nothing more to say here.
    if (IsRotated(text->m_nRotation))
        return AppendRotated(fonts, text);
    // Compared unsigned: a negative width counts as wide.
    const int32_t w = text->GetTextRect().Width();
    return static_cast<uint32_t>(w) > kSliverWidth ? AddOrMerge(fonts, text) : 0;
}

int32_t CRtfLineBuilder::AppendRotated(const CRtfFontTable* fonts, TSafeHandle<CRtfXmlText> text)
{
    if (!text)
        return 0;
    FitSentenceBox(fonts, *text);
    RotatedTexts.AddTail(text.Get());
    return 1;
}

int32_t CRtfLineBuilder::AddOrMerge(const CRtfFontTable* fonts, TSafeHandle<CRtfXmlText> text)
{
    if (!text)
        return 0;
    if (text->m_nFontSize >= 6)
        if (const uint16_t size = FitFontSize(fonts, *text))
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
