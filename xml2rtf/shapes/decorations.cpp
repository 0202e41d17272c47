// Thin paths under or through a line of text become the underline of its words.
#include "xml2rtf/base/units.h"
#include "xml2rtf/model/word.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/path_merge.h"
#include "xml2rtf/shapes/shape_list.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint8_t kUnderline = TRtfWord<void>::kUnderline;
// How far a path may stick out of a line's box at either end.
constexpr int64_t kEndSlack = 5;
// How much of a text's width a path may leave uncovered and still underline it.
constexpr int64_t kWidthSlack = 50;

int64_t Distance(int32_t a, int32_t b)
{
    return std::llabs(static_cast<int64_t>(a) - static_cast<int64_t>(b));
}

// The covered part is about as wide as the text.
bool CoversWidth(const CRect& text, const CRect& covered)
{
    return Distance(text.Width(), covered.Width()) <= kWidthSlack;
}

// A path beside a line's own text (above or below it, within the line's box) underlines that
// text when it runs under it for about its width: the member rule, measured over the columns
// of the text, so that a path under the members alone leaves a short text untouched.
bool RunsUnder(const CRect& text, const CRect& path)
{
    const int64_t covered = static_cast<int64_t>(std::min(text.right, path.right)) - std::max(text.left, path.left);
    return covered > 0 && std::llabs(static_cast<int64_t>(text.Width()) - covered) <= kWidthSlack;
}

} // namespace

int32_t CRtfPage::AddShapes(const CRtfShapeArray& shapes)
{
    // The paths' RTF is made now, at the scale the page is written with.
    const CRtfPageScale scale(ContentScale());
    const int32_t firstShapeId = g_nextShapeId;
    for (CRtfShpObject* shape : shapes) {
        if (!shape)
            continue;
        if (shape->m_nType == CRtfShpObject::kPath) {
            TSafeHandle<CRtfLine> path(static_cast<CRtfLine*>(shape));
            if (!path->BuildRtf(this))
                continue;
            if (AbsorbUnderline(path)) {
                path->ClearRtf();
                continue;
            }
        }
        m_shapes.push_back(shape);
    }
    int64_t withoutFile = 0;
    MergePathRuns(*this, firstShapeId, m_document ? m_document->m_nPathShapes : withoutFile);
    return 0;
}

bool CRtfPage::AbsorbUnderline(TSafeHandle<CRtfLine> path)
{
    if (!path)
        return false;
    CRect p = path->m_rcBounds;
    const int64_t height = static_cast<int64_t>(p.bottom) - p.top;
    if (height < 0 || height > 1 || !m_pOrderedLines)
        return false;
    // A hairline is tested as the unit-high rectangle that ends at its position.
    if (height == 0)
        --p.top;
    for (DebugRtfXmlTextList::Position position = m_pOrderedLines->GetHeadPosition(); position;) {
        CRtfXmlText* line = m_pOrderedLines->GetNext(position);
        if (line->LayoutRect().bottom >= p.top && line->TestDecoration(p, 1))
            return true;
    }
    return false;
}

bool CRtfXmlText::TestDecoration(const CRect& path, uint8_t flag)
{
    if (static_cast<int64_t>(path.bottom) - path.top > 1)
        return false;
    const CRect inBox = CRect::Intersection(m_rcLayout, path);
    if (inBox.IsEmpty())
        return false;
    if (Distance(inBox.left, path.left) > kEndSlack || Distance(inBox.right, path.right) > kEndSlack)
        return false;
    if (inBox.top != path.top)
        return false;
    if (!CRect::Intersection(m_rcText, path).IsEmpty())
        return TakeDecoration(path, flag);

    // The path lies in the line's box but off its own text: it underlines the line's words
    // when it runs under them, else the members it covers.
    int32_t underlined = 0;
    if (RunsUnder(m_rcText, inBox))
        underlined = SetWordFlags(&kUnderline);
    if (m_rcText.Contains(inBox.right, inBox.bottom))
        return underlined != 0;
    // The members are always tried: a path under the line's text and its members marks both.
    const bool members = TakeDecoration(path, flag);
    return underlined == 1 || members;
}

bool CRtfXmlText::TakeDecoration(const CRect& path, uint8_t)
{
    if (!m_members || path.IsEmpty())
        return false;
    int32_t underlined = 0;
    const DebugRtfXmlTextList& members = *m_members.Get();
    for (DebugRtfXmlTextList::Position position = members.GetHeadPosition(); position;) {
        CRtfXmlText* member = members.GetNext(position);
        const CRect covered = CRect::Intersection(member->m_rcText, path);
        if (covered.IsEmpty())
            continue;
        if (CoversWidth(member->m_rcText, covered))
            underlined = member->SetWordFlags(&kUnderline);
        if (member->m_rcText.Contains(covered.right, covered.bottom))
            break;
    }
    return underlined != 0;
}
