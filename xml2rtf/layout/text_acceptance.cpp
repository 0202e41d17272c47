#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/layout/ratio.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/layout/sentence_measure.h"
#include "xml2rtf/rtf/page.h"

#include <algorithm>

namespace {

// Single-precision thresholds widened to double, and exact ones, kept apart on purpose.
constexpr double kStrongOverlap = double(0.55f);
constexpr double kCoveredShare = double(0.6f);
constexpr double kFlatShare = double(0.3f);
constexpr double kSpanShare = double(0.7f);
constexpr double kAbsorbingShare = 0.7;
constexpr double kLevelWhenCovered = 0.5;
constexpr double kLevel = double(0.6f);

int64_t Area(const CRect& r)
{
    return int64_t(r.Width()) * r.Height();
}

// The intersection lies low against the line: its height is less than the line's height, so
// the integer quotient is 0. A line without height has nothing to overlap.
bool IsLowOverlap(const CRect& intersection, const CRect& line)
{
    const int64_t lineHeight = line.Height();
    return lineHeight == 0 || int64_t(intersection.Height()) / lineHeight == 0;
}

// Width of the overlap of the two horizontal spans; 0 when they do not overlap.
int64_t SpanOverlap(const CRect& a, const CRect& b)
{
    return std::max<int64_t>(0, int64_t(std::min(a.right, b.right)) - std::max(a.left, b.left));
}

// The share of t's height that lies within the vertical extent of reference.
double VerticalShare(const CRect& t, const CRect& reference)
{
    const CRect strip = CRect::Intersection(CRect(0, t.top, 1, t.bottom), CRect(0, reference.top, 1, reference.bottom));
    return Ratio(strip.Height(), t.Height());
}

enum class Verdict { Keep, Drop, Absorbed, Next };

} // namespace

int32_t CRtfPage::AcceptText(TSafeHandle<CRtfXmlText> text, int32_t& absorbed)
{
    if (!text)
        return 0;
    CRtfXmlText& e = *text;
    if (e.m_rcText.Height() == 0)
        MeasureSentence(m_pFontTable, e);
    if (e.m_rcText.Width() == 0)
        return 1;
    const auto beyondPage = [&] {
        return static_cast<uint32_t>(e.m_rcText.right) > static_cast<uint32_t>(Width()) ||
               static_cast<uint32_t>(e.m_rcText.bottom) > static_cast<uint32_t>(Height());
    };
    if (beyondPage()) {
        MeasureSentence(m_pFontTable, e);
        if (beyondPage())
            return 0;
    }
    CRect t = e.m_rcText;
    if (!m_pLineBuilder || m_pLineBuilder->Lines.IsEmpty())
        return 1;

    // The share of the element already covered by text it runs past, kept in single precision.
    float covered = 0;
    const auto cover = [&](const CRect& intersection) {
        covered = static_cast<float>(covered + Ratio(Area(intersection), Area(t)));
        return covered > kCoveredShare;
    };

    DebugRtfXmlTextList& lines = m_pLineBuilder->Lines;
    for (DebugRtfXmlTextList::Position linePosition = lines.GetHeadPosition(); linePosition;) {
        CRtfXmlText* line = lines.GetNext(linePosition);
        if (e.m_nRotation != line->m_nRotation)
            continue;
        const CRect lineLayout = line->m_rcLayout;
        CRect lineRect = line->m_rcText;
        CRect i = CRect::Intersection(t, lineRect);
        if (IsContained(text, line, t, lineRect, i) || IsStrongOverlap(text, line, t, lineRect, i))
            return 0;
        if (!i.IsEmpty() && i.right == t.right)
            return 1; // it ends within the line
        if (!i.IsEmpty() && i.right < t.right) {
            if (cover(i))
                return IsLowOverlap(i, lineLayout) ? 1 : 0;
            if (!line->m_members)
                return 1;
        }
        if (!line->m_members || line->m_members->IsEmpty())
            continue;

        // The members of this line decide; later lines are not looked at.
        DebugRtfXmlTextList& members = *line->m_members;
        for (DebugRtfXmlTextList::Position memberPosition = members.GetHeadPosition(); memberPosition;) {
            const DebugRtfXmlTextList::Position at = memberPosition;
            CRtfXmlText* member = members.GetNext(memberPosition);
            CRect memberRect = member->m_rcText;
            i = CRect::Intersection(t, memberRect);
            if (IsContained(text, member, t, memberRect, i) || IsStrongOverlap(text, member, t, memberRect, i))
                return 0;

            Verdict verdict = Verdict::Next;
            if (!i.IsEmpty() && i.right == t.right) {
                if (covered + Ratio(Area(i), Area(t)) > kCoveredShare)
                    return IsLowOverlap(i, lineLayout) ? 1 : 0;
                const int64_t span = SpanOverlap(memberRect, t);
                if (Ratio(i.Height(), t.Height()) < kFlatShare || Ratio(span, t.Width()) > kSpanShare ||
                    Ratio(span, memberRect.Width()) > kSpanShare)
                    return 1;
                // A piece that ends inside this member and stands beside it belongs before it.
                e.m_rcLayout = CRect::Union(e.m_rcLayout, memberRect);
                verdict = Verdict::Absorbed;
            } else if (!i.IsEmpty() && i.right < t.right) {
                if (cover(i))
                    return IsLowOverlap(i, lineLayout) ? 1 : 0;
            } else if (i.IsEmpty() && t.right > lineLayout.left && t.right <= memberRect.left) {
                // It ends between the line's start and this member. The member's own height is
                // the reference: level with it, the element may still meet a later member.
                const double level = VerticalShare(t, memberRect);
                if (covered >= kAbsorbingShare) {
                    if (level <= kLevelWhenCovered) {
                        e.m_rcLayout = CRect::Union(e.m_rcLayout, e.m_rcText);
                        verdict = Verdict::Absorbed;
                    }
                } else if (level <= kLevel) {
                    return 1;
                }
            }
            if (verdict == Verdict::Absorbed) {
                absorbed = 1;
                members.InsertBefore(at, text.Get());
                return 0;
            }
        }
        return 1;
    }
    return 1;
}

bool CRtfPage::IsContained(TSafeHandle<CRtfXmlText> a, TSafeHandle<CRtfXmlText> b, CRect& ra, CRect& rb,
                           CRect& intersection)
{
    if (intersection != ra && intersection != rb)
        return false;
    if (a->m_nRotation != b->m_nRotation)
        return false;
    // Measured boxes decide, but the elements keep the boxes they came with.
    const CRect savedA = a->m_rcText;
    const CRect savedB = b->m_rcText;
    MeasureSentence(m_pFontTable, *a);
    MeasureSentence(m_pFontTable, *b);
    ra = a->m_rcText;
    rb = b->m_rcText;
    intersection = CRect::Intersection(ra, rb);
    a->m_rcText = savedA;
    b->m_rcText = savedB;
    return intersection == ra || intersection == rb;
}

bool CRtfPage::IsStrongOverlap(TSafeHandle<CRtfXmlText> a, TSafeHandle<CRtfXmlText> b, CRect& ra, CRect& rb,
                               CRect& intersection)
{
    if (intersection.IsEmpty() || Ratio(Area(intersection), Area(ra)) <= kStrongOverlap)
        return false;
    // Only then are the words measured; the elements keep the measured boxes.
    MeasureSentence(m_pFontTable, *a);
    MeasureSentence(m_pFontTable, *b);
    ra = a->m_rcText;
    rb = b->m_rcText;
    intersection = CRect::Intersection(ra, rb);
    return !intersection.IsEmpty() && Ratio(Area(intersection), Area(ra)) > kStrongOverlap;
}
