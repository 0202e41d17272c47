#include "xml2rtf/layout/flowing_text.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/layout/ratio.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Exact doubles, and single-precision thresholds widened to double, kept apart on purpose.
constexpr double kTouchingShare = 0.1;
constexpr double kSpanShare = double(0.7f);
constexpr double kMergeShare = double(0.6f);
// Blocks that continue each other are less than this many units apart.
constexpr int64_t kMergeGap = 10;

int32_t Centre(int32_t a, int32_t b)
{
    return static_cast<int32_t>((int64_t(a) + b) / 2);
}

int64_t Diff(int32_t a, int32_t b)
{
    return int64_t(a) - b;
}

bool Within(int32_t x, int32_t low, int32_t high)
{
    return low <= x && x <= high;
}

// Whether block e cannot stand beside block g in one band.
bool Conflicts(const CRect& e, const CRect& g)
{
    const int32_t cx = Centre(e.left, e.right);
    const int32_t cy = Centre(e.top, e.bottom);
    const int32_t gx = Centre(g.left, g.right);
    if (Within(cx, g.left, g.right) || Within(gx, e.left, e.right))
        return true; // one below the other, in one column
    if (cy < g.top)
        return e.bottom < g.bottom;
    if (cy > g.bottom)
        return e.top > g.top;
    const int64_t overlap = int64_t(std::min(e.right, g.right)) - std::max(e.left, g.left);
    if (overlap > 0)
        return Ratio(overlap, e.Width()) > kSpanShare;
    return Ratio(Diff(g.bottom, e.top), g.Height()) < kTouchingShare;
}

// Whether n, starting where p ends, is level enough with p to continue it.
bool ContinuesLevel(const CRect& p, const CRect& n)
{
    if (n.top == p.top)
        return true;
    if (n.top > p.top)
        return Ratio(Diff(p.bottom, n.top), n.Height()) >= kMergeShare;
    return Ratio(Diff(n.bottom, p.top), n.Height()) >= kMergeShare;
}

} // namespace

TSafeHandle<DebugRtfXmlTextList> CRtfPage::SortLinesByTop()
{
    if (!m_pLineBuilder || m_pLineBuilder->Lines.IsEmpty())
        return {};
    DebugRtfXmlTextList& lines = m_pLineBuilder->Lines;
    auto* ordered = new DebugRtfXmlTextList;
    // Each pass puts the lowest line not yet taken in front. Tops compare unsigned, so a
    // negative top counts as very low on the page.
    for (int32_t pass = lines.GetCount(); pass > 0; --pass) {
        CRtfXmlText* best = nullptr;
        uint32_t key = 0;
        for (DebugRtfXmlTextList::Position position = lines.GetHeadPosition(); position;) {
            CRtfXmlText* line = lines.GetNext(position);
            if (line->m_nFlags & CRtfXmlText::kOrdered)
                continue;
            if (key == 0 || static_cast<uint32_t>(line->m_rcText.top) > key) {
                best = line;
                key = static_cast<uint32_t>(line->m_rcLayout.top);
            }
        }
        if (!best)
            break;
        ordered->AddHead(best);
        best->m_nFlags |= CRtfXmlText::kOrdered;
    }
    return ordered;
}

int32_t CRtfPage::BuildFlow(TSafeHandle<DebugRtfXmlTextList> lines)
{
    if (!lines || lines->IsEmpty())
        return 0;
    DebugRtfXmlTextList band;
    for (DebugRtfXmlTextList::Position position = lines->GetHeadPosition(); position;) {
        band.RemoveAll();
        GatherBand(position, lines, band);
        m_flowingText.AddFlow(&band, lines, this);
    }
    return 1;
}

void CRtfPage::GatherBand(DebugRtfXmlTextList::Position& position, TSafeHandle<DebugRtfXmlTextList> lines,
                          DebugRtfXmlTextList& band)
{
    // Collect the blocks that stand side by side with the first one.
    DebugRtfXmlTextList gathered;
    while (position) {
        DebugRtfXmlTextList::Position at = position;
        CRtfXmlText* element = lines->GetNext(at);
        if (element->m_nFlags & CRtfXmlText::kInBand) {
            position = at;
            continue;
        }
        if (!gathered.IsEmpty()) {
            const CRect first = gathered.GetHead()->m_rcLayout;
            CRect& ey = element->m_rcLayout;
            if (ey.top >= first.bottom)
                break;
            if (Ratio(Diff(first.bottom, ey.top), ey.Height()) <= kTouchingShare) {
                // Barely touching: it starts the next band, just below this one.
                ey = CRect(ey.left, first.bottom, ey.right, static_cast<int32_t>(int64_t(first.bottom) + ey.Height()));
                break;
            }
            bool conflict = false;
            for (DebugRtfXmlTextList::Position g = gathered.GetHeadPosition(); g && !conflict;)
                conflict = Conflicts(ey, gathered.GetNext(g)->m_rcLayout);
            if (conflict)
                break;
        }
        gathered.AddTail(element);
        element->m_nFlags |= CRtfXmlText::kInBand;
        position = at;
    }

    // Order them by left edge; equal edges keep the order of collecting.
    for (DebugRtfXmlTextList::Position g = gathered.GetHeadPosition(); g;) {
        CRtfXmlText* element = gathered.GetNext(g);
        DebugRtfXmlTextList::Position before;
        for (DebugRtfXmlTextList::Position b = band.GetHeadPosition(); b && !before;) {
            const DebugRtfXmlTextList::Position here = b;
            if (band.GetNext(b)->m_rcLayout.left > element->m_rcLayout.left)
                before = here;
        }
        if (before)
            band.InsertBefore(before, element);
        else
            band.AddTail(element);
    }

    // A block that starts where the one before it ends, level with it, continues it.
    if (band.IsEmpty())
        return;
    DebugRtfXmlTextList::Position cursor = band.GetHeadPosition();
    CRtfXmlText* p = band.GetNext(cursor);
    while (cursor) {
        const DebugRtfXmlTextList::Position at = cursor;
        CRtfXmlText* n = band.GetNext(cursor);
        if (std::llabs(Diff(p->m_rcLayout.right, n->m_rcLayout.left)) >= kMergeGap) {
            p = n;
            continue;
        }
        if (!ContinuesLevel(p->m_rcLayout, n->m_rcLayout))
            continue;
        lines->Remove(n);
        if (m_pLineBuilder)
            m_pLineBuilder->Lines.Remove(n);
        band.Unlink(at);
        if (!p->m_members)
            p->m_members = new DebugRtfXmlTextList;
        p->m_members->AddHead(n);
        p->m_rcLayout = CRect::Union(p->m_rcLayout, n->m_rcLayout);
        if (n->m_members) {
            p->m_members->AddTail(*n->m_members);
            n->m_members->RemoveAll();
        }
    }
}
