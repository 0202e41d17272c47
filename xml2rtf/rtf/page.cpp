#include "xml2rtf/rtf/page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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

// 32-bit wrap-around, as the page's integer arithmetic has always done.
int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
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
    m_rcPage.right = std::min(WrapAdd(m_rcPage.left, width), kMaxEdge);
}

void CRtfPage::SetHeight(int32_t height)
{
    m_rcPage.bottom = std::min(WrapAdd(m_rcPage.top, height), kMaxEdge);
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

void CRtfPage::DeleteTexts()
{
    delete m_pOrderedLines;
    m_pOrderedLines = nullptr;
}

// Drawing objects are placed once their records exist (a path builds its RTF first, and an
// underline among them goes to the words it lies under); until then a page takes none.
int32_t CRtfPage::AddShapes(const CRtfShapeArray&)
{
    return 0;
}
