#include "platform/wrap_int.h"
#include "xml2rtf/layout/ratio.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

namespace {

// Single-precision thresholds widened to double, and exact ones, kept apart on purpose.
constexpr double kSmallShare = double(0.3f);
constexpr double kLargeShare = double(0.6f);
constexpr double kMemberShare = 0.31;
constexpr double kLineShare = 0.2;
// Pieces of one line stand at most this many units apart.
constexpr int32_t kJoinGap = 30;

enum Where : int32_t { kAbove = 1, kBelow = 2 };

void SetWhere(int32_t* where, int32_t value)
{
    if (where)
        *where = value;
}

// A member that begins near the element's bottom (top case) or ends near its top (bottom case)
// and reaches to where the element starts: the element is a line of its own.
template <class Share>
bool MemberSeparates(const TSafeHandle<DebugRtfXmlTextList>& members, const CRect& t, const CRect& t0,
                     Share share)
{
    if (!members)
        return false;
    for (DebugRtfXmlTextList::Position position = members->GetHeadPosition(); position;) {
        const CRect m = members->GetNext(position)->GetTextRect();
        if (share(m) && m.right >= t0.left && t.left <= t0.right)
            return true;
    }
    return false;
}

// The box's horizontal centre lies within r, its left edge excluded.
bool CentredWithin(const CRect& box, const CRect& r)
{
    const int32_t centre = static_cast<int32_t>((int64_t(box.left) + box.right) / 2);
    return centre > r.left && centre <= r.right;
}

} // namespace

DebugRtfXmlTextList::Position CRtfXmlText::JoinLine(TSafeHandle<CRtfXmlText> text, int32_t* where)
{
    if (!text)
        return {};
    CRect& t = text->TextRect();
    const CRect t0 = t;
    const CRect ly = m_rcLayout;
    const CRect lt = m_rcText;
    const int32_t h = t.Height();

    if (t.bottom <= ly.top || t.top >= ly.bottom) {
        SetWhere(where, t.bottom <= ly.top ? kAbove : kBelow);
        return {};
    }

    if (t.top <= ly.top && t.bottom <= ly.bottom) {
        // Top case: the element reaches above the line.
        if (Ratio(WrapSub(t.bottom, ly.top), h) < kSmallShare) {
            SetWhere(where, kAbove);
            t.bottom = ly.top; // it ends where the line begins
            return {};
        }
        if (Ratio(WrapSub(t.bottom, lt.top), h) < kSmallShare)
            return {};
        if (MemberSeparates(m_members, t, t0,
                            [&](const CRect& m) { return Ratio(WrapSub(t.bottom, m.top), h) < kSmallShare; }))
            return {};
    } else if (t.top >= ly.top && t.bottom >= ly.bottom) {
        // Bottom case: the element reaches below the line.
        const int32_t v = WrapSub(ly.bottom, t.top);
        const double r = Ratio(v, h);
        if (r > kLargeShare) {
            if (Ratio(v, ly.Height()) < kLineShare) {
                SetWhere(where, kBelow);
                return {};
            }
        } else {
            if (r < kSmallShare)
                return {};
            const int32_t cy = static_cast<int32_t>((int64_t(t0.top) + t0.bottom) / 2);
            if (t.right <= ly.right && cy > ly.bottom)
                return {};
            if (t.right > ly.right && t0.left < ly.right && cy > ly.bottom)
                return {};
            if (Ratio(WrapSub(lt.bottom, t.top), h) < kSmallShare)
                return {};
            if (Ratio(WrapSub(lt.bottom, t.top), lt.Height()) < kSmallShare)
                return {};
            if (MemberSeparates(m_members, t, t0,
                                [&](const CRect& m) { return Ratio(WrapSub(m.bottom, t.top), h) < kMemberShare; }))
                return {};
        }
    }
    // Otherwise the element covers the line or lies within its height.

    // Join stage: close enough horizontally to the line, or to its box once it has members.
    const CRect& r = m_members ? ly : lt;
    bool join;
    if (r.left <= t.left) {
        join = WrapSub(t.left, r.right) <= kJoinGap;
    } else if (WrapSub(r.left, t.left) <= kJoinGap || !CRect::Intersection(t, r).IsEmpty()) {
        join = true;
    } else if (WrapSub(r.left, t.right) > kJoinGap) {
        SetWhere(where, kBelow);
        join = false;
    } else {
        join = true;
    }
    if (!join)
        return {};
    if (!m_members)
        m_members = new DebugRtfXmlTextList;
    DebugRtfXmlTextList::Position position = m_members->AddTail(text.Get());
    m_rcLayout = CRect::Union(m_rcLayout, t0);
    return position;
}

void CRtfXmlText::MeasureText(int32_t& width, int32_t& height) const
{
    width = m_rcText.Width();
    height = m_rcText.Height();
}

bool CRtfXmlText::IsStacked() const
{
    if (!m_members || m_members->GetCount() < 2)
        return false;
    // The flattest piece, and the widest box among the other pieces.
    const CRtfXmlText* flattest = this;
    for (DebugRtfXmlTextList::Position position = m_members->GetHeadPosition(); position;) {
        const CRtfXmlText* member = m_members->GetNext(position);
        if (member->m_rcText.Height() <= flattest->m_rcText.Height())
            flattest = member;
    }
    const bool memberIsFlattest = flattest != this;
    CRect r = memberIsFlattest && !flattest->m_rcText.IsEmpty() ? flattest->m_rcText
                                                               : m_members->GetHead()->m_rcText;
    for (DebugRtfXmlTextList::Position position = m_members->GetHeadPosition(); position;) {
        const CRtfXmlText* member = m_members->GetNext(position);
        if (member != flattest && member->m_rcText.Width() > r.Width())
            r = member->m_rcText;
    }
    // Two pieces centred within that box stand one above the other.
    int count = memberIsFlattest && CentredWithin(m_rcText, r) ? 1 : 0;
    for (DebugRtfXmlTextList::Position position = m_members->GetHeadPosition(); position;) {
        const CRtfXmlText* member = m_members->GetNext(position);
        if (member != flattest && CentredWithin(member->m_rcText, r) && ++count == 2)
            return true;
    }
    return false;
}
