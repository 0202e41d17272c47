#include "xml2rtf/rtf/page.h"

#include "platform/wrap_int.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/model/xml_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

int32_t XmlToTwipsD(double value)
{
    const double twips = std::trunc(value * 13.6666);
    // Out of range (or not a number) the conversion has always given the integer minimum.
    if (!(twips >= std::numeric_limits<int32_t>::min() && twips <= std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(twips);
}

int32_t XmlToTwips(int32_t value)
{
    return XmlToTwipsD(static_cast<double>(value));
}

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

CRtfPage::CRtfPage(TSafeHandle<CRtfDocument> document, int32_t number) : m_nNumber(number), m_document(document)
{
}

CRtfPage::~CRtfPage()
{
    DeleteTexts();
}

void CRtfPage::SetWidth(int32_t width)
{
    m_nGivenRight = WrapAdd(m_rcPage.left, width);
    FitPageRect();
}

void CRtfPage::SetHeight(int32_t height)
{
    m_nGivenBottom = WrapAdd(m_rcPage.top, height);
    FitPageRect();
}

// Cutting the page at 2375 lost all text beyond: the page is scaled instead, by one factor for
// both edges, so that it keeps its shape.
void CRtfPage::FitPageRect()
{
    const int32_t largest = std::max(m_nGivenRight, m_nGivenBottom);
    m_dContentScale = largest > kMaxEdge ? static_cast<double>(kMaxEdge) / largest : 1.0;
    m_rcPage.right = ScaleToPage(m_nGivenRight);
    m_rcPage.bottom = ScaleToPage(m_nGivenBottom);
}

int32_t CRtfPage::ScaleToPage(int32_t value) const
{
    if (m_dContentScale == 1.0)
        return value;
    return static_cast<int32_t>(std::trunc(value * m_dContentScale));
}

void CRtfPage::FitToPage(CRtfXmlText& text) const
{
    if (m_dContentScale == 1.0)
        return;
    CRect& box = text.TextRect();
    box = CRect(ScaleToPage(box.left), ScaleToPage(box.top), ScaleToPage(box.right), ScaleToPage(box.bottom));
    auto size = [this](uint16_t points) {
        return static_cast<uint16_t>(std::max<long>(1, std::lround(points * m_dContentScale)));
    };
    text.m_nFontSize = size(text.m_nFontSize);
    for (CRtfSentence::Position p = text.m_sentence.GetHeadPosition(); p;) {
        TRtfWord<void>* word = text.m_sentence.GetNext(p);
        word->m_nFontSize = size(word->m_nFontSize);
    }
}

void CRtfPage::SetRotation(int32_t angle)
{
    m_nRotation = angle == 90 || angle == 180 || angle == 270 ? angle : 0;
}

void CRtfPage::SetMarginLeft(int32_t value)
{
    m_rcMargins.left = ScaleToPage(LimitMargin(value));
}

void CRtfPage::SetMarginTop(int32_t value)
{
    m_rcMargins.top = ScaleToPage(LimitMargin(value));
}

void CRtfPage::SetMarginRight(int32_t value)
{
    m_rcMargins.right = ScaleToPage(LimitMargin(value));
}

void CRtfPage::SetMarginBottom(int32_t value)
{
    m_rcMargins.bottom = ScaleToPage(LimitMargin(value));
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
