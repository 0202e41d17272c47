#include "xml2rtf/rtf/page.h"

#include "platform/wrap_int.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/model/xml_text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

// The element, its member lines and theirs, each once.
void CollectTexts(CRtfXmlText* text, std::unordered_set<CRtfXmlText*>& texts)
{
    if (!text || !texts.insert(text).second || !text->m_members)
        return;
    const DebugRtfXmlTextList& members = *text->m_members.Get();
    for (DebugRtfXmlTextList::Position p = members.GetHeadPosition(); p;)
        CollectTexts(members.GetNext(p), texts);
}

void CollectTexts(const DebugRtfXmlTextList& list, std::unordered_set<CRtfXmlText*>& texts)
{
    for (DebugRtfXmlTextList::Position p = list.GetHeadPosition(); p;)
        CollectTexts(list.GetNext(p), texts);
}

int32_t LimitMargin(int32_t value)
{
    return static_cast<uint32_t>(value) > static_cast<uint32_t>(CRtfPage::kMaxMargin) ? CRtfPage::kMaxMargin : value;
}

} // namespace

CRtfPage::CRtfPage(TSafeHandle<CRtfDocument> document, int32_t number)
    : m_nNumber(number), m_document(document), m_pFontTable(document ? &document->m_fontTable : nullptr)
{
}

CRtfPage::~CRtfPage()
{
    DeleteTexts();
}

// A page beyond 2375 units keeps its size and everything on it: cutting it at 2375 lost all text
// beyond. It is written scaled down instead (ContentScale).
void CRtfPage::SetWidth(int32_t width)
{
    m_rcPage.right = WrapAdd(m_rcPage.left, width);
}

void CRtfPage::SetHeight(int32_t height)
{
    m_rcPage.bottom = WrapAdd(m_rcPage.top, height);
}

double CRtfPage::ContentScale() const
{
    const int32_t largest = std::max(m_rcPage.right, m_rcPage.bottom);
    return largest > kMaxEdge ? static_cast<double>(kMaxEdge) / largest : 1.0;
}

void CRtfPage::SetRotation(int32_t angle)
{
    m_nRotation = angle == 90 || angle == 180 || angle == 270 ? angle : 0;
}

void CRtfPage::SetMarginLeft(int32_t value)
{
    m_rcMargins.left = LimitMargin(value);
}

void CRtfPage::SetMarginTop(int32_t value)
{
    m_rcMargins.top = LimitMargin(value);
}

void CRtfPage::SetMarginRight(int32_t value)
{
    m_rcMargins.right = LimitMargin(value);
}

void CRtfPage::SetMarginBottom(int32_t value)
{
    m_rcMargins.bottom = LimitMargin(value);
}

std::string CRtfPage::GetXmlFileName() const
{
    return m_document ? m_document->GetXmlFileName() : std::string();
}

// The page's elements are its lines, its rotated texts and the members of its lines: the
// layout moves elements between these, never out of them.
void CRtfPage::DeleteTexts()
{
    delete m_pOrderedLines;
    m_pOrderedLines = nullptr;
    if (!m_pLineBuilder)
        return;
    std::unordered_set<CRtfXmlText*> texts;
    CollectTexts(m_pLineBuilder->Lines, texts);
    CollectTexts(m_pLineBuilder->RotatedTexts, texts);
    delete m_pLineBuilder;
    m_pLineBuilder = nullptr;
    for (CRtfXmlText* text : texts)
        delete text;
}
