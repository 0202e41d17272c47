#include "xml2rtf/layout/section_merge.h"

#include "platform/wrap_int.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/layout/shown_width.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using ColumnPosition = CRtfSection::ColumnPosition;

// Thresholds of the column search and the partner test: single-precision constants widened to
// double, and exact doubles, kept apart on purpose.
constexpr double kNextColumnShare = double(0.95f);
constexpr double kAboveBottomFull = 0.75;
constexpr double kAboveBottomSmall = 0.34;
constexpr double kSameLineShare = double(0.8f);
constexpr double kSeparateLineShare = 0.2;

// A block of zero height has no share to speak of: any part of it counts as the whole.
double Ratio(int32_t part, int32_t whole)
{
    if (whole != 0)
        return static_cast<double>(part) / static_cast<double>(whole);
    if (part == 0)
        return 0.0;
    return part > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

const CRect& ColumnRect(ColumnPosition column)
{
    return column.Get()->data->Rect();
}

ColumnPosition NextColumn(ColumnPosition column)
{
    return column.Get()->next;
}

// Vertical overlap of the two layout rectangles; 0 when they do not overlap.
int32_t VerticalOverlap(const CRect& a, const CRect& b)
{
    int32_t top = std::max(a.top, b.top);
    int32_t bottom = std::min(a.bottom, b.bottom);
    return bottom > top ? WrapSub(bottom, top) : 0;
}

struct PendingColumn {
    CRtfXmlText* block;
    ColumnPosition column;
    int32_t insertSide;
};

} // namespace

void LeaveLines(CRtfXmlText* element, TSafeHandle<DebugRtfXmlTextList> lines, TSafeHandle<CRtfPage> page)
{
    if (lines)
        lines->Remove(element);
    if (page && page->m_pLineBuilder)
        page->m_pLineBuilder->Lines.Remove(element);
}

void JoinInto(CRtfXmlText* line, CRtfXmlText* piece)
{
    if (!line->m_members)
        line->m_members = new DebugRtfXmlTextList;
    line->m_members->AddTail(piece);
    line->m_rcLayout = CRect::Union(line->m_rcLayout, piece->m_rcLayout);
    if (DebugRtfXmlTextList* members = piece->m_members.Get()) {
        line->m_members->AddTail(*members);
        members->RemoveAll();
    }
}

bool FitsBefore(CRtfXmlText& block, int32_t edge)
{
    if (!block.m_page || !block.m_page->m_pFontTable)
        return true;
    const double room = (int64_t(edge) - block.m_rcLayout.left) * kTwipsPerXmlUnit;
    return static_cast<double>(ShownWidestWordTwips(block, *block.m_page->m_pFontTable)) <= room;
}

void JoinBlocksTooNarrowForTheirWords(DebugRtfXmlTextList& band, TSafeHandle<DebugRtfXmlTextList> lines,
                                      TSafeHandle<CRtfPage> page)
{
    for (DebugRtfXmlTextList::Position position = band.GetHeadPosition(); position;) {
        DebugRtfXmlTextList::Position at = position;
        CRtfXmlText* block = band.GetNext(at);
        if (!at)
            break;
        CRtfXmlText* next = at.Get()->data;
        if (FitsBefore(*block, next->m_rcLayout.left)) {
            position = at;
            continue;
        }
        // The next block joins this one, which is tried again against the one after.
        band.Unlink(at);
        LeaveLines(next, lines, page);
        JoinInto(block, next);
    }
}

CRtfSection::ColumnPosition CRtfSection::FindColumn(TSafeHandle<CRtfXmlText> block, CRect rect,
                                                    CRtfColumnMatch& match, int32_t& insertSide, int32_t& side,
                                                    TSafeHandle<DebugRtfXmlTextList>)
{
    const CRect& r = rect;
    if (r.Width() == 0 && r.Height() != 0)
        return {};
    for (ColumnPosition column = m_columns.GetHeadPosition(); column;) {
        const CRect& c = ColumnRect(column);
        ColumnPosition next = NextColumn(column);

        if (r.left >= c.right) {
            // The block starts at or right of the column's right edge.
            if (!next) {
                match.m_bNewColumn = 1;
                insertSide = 1;
                return column;
            }
            const CRect& n = ColumnRect(next);
            if (r.right > n.left && r.left <= n.left && r.right <= n.right &&
                Ratio(WrapSub(r.right, n.left), r.Height()) <= kNextColumnShare)
                return next;
            if (r.right < n.left && r.left > c.right) {
                // A block in the gap between two columns becomes a column of its own, unless
                // that column would be narrower than a word it holds: then it joins the next.
                if (!FitsBefore(*block, n.left))
                    return next;
                match.m_bNewColumn = 1;
                insertSide = 0;
                return next;
            }
            column = next;
            continue;
        }

        if (r.right > c.right) {
            // It starts in the column and sticks out to the right.
            if (!next)
                return column;
            const CRect& n = ColumnRect(next);
            if (r.right >= n.left)
                return {};
            if (WrapSub(n.left, r.right) < 3)
                block->DecreaseFontSize(1);
            return column;
        }

        if (r.right <= c.left) {
            match.m_bNewColumn = 1;
            insertSide = 0;
            return column;
        }

        // The block overlaps the column and ends within it.
        if (r.top >= c.bottom)
            return column;
        double above = Ratio(WrapSub(c.bottom, r.top), r.Height());
        if (above > kAboveBottomFull) {
            DebugRtfXmlTextList& texts = column.Get()->data->m_texts;
            if (texts.IsEmpty()) {
                column = next;
                continue;
            }
            CRtfXmlText* first = texts.GetHead();
            const CRect& f = first->m_rcLayout;
            if (f.left > r.right) {
                side = -1;
                return column;
            }
            if (r.left > f.right) {
                side = 1;
                return column;
            }
            if ((r.left < f.left && r.right > f.left) || (r.left < f.right && r.right > f.right))
                return column;
            if (!first->m_members || first->m_members->IsEmpty()) {
                column = next;
                continue;
            }
            side = 1;
            return column;
        }
        if (above > kAboveBottomSmall)
            return {};
        if (r.right == c.right)
            block->DecreaseFontSize(1);
        return column;
    }
    return {};
}

int32_t CRtfSection::MergeBand(TSafeHandle<DebugRtfXmlTextList> band, TSafeHandle<DebugRtfXmlTextList> lines,
                               TSafeHandle<CRtfPage> page)
{
    if (!band || band->IsEmpty())
        return 5;

    ColumnPosition previous;
    std::vector<PendingColumn> pending;
    for (DebugRtfXmlTextList::Position position = band->GetHeadPosition(); position;) {
        CRtfXmlText* block = band->GetNext(position);
        CRtfColumnMatch match;
        match.m_block = block;
        int32_t insertSide = 0;
        int32_t side = 0;
        ColumnPosition column = FindColumn(block, block->m_rcLayout, match, insertSide, side, band);

        if (side == -1 || side == 1) {
            // The block continues the column's last line on the same visual line.
            DebugRtfXmlTextList& texts = column.Get()->data->m_texts;
            CRtfXmlText* last = texts.GetTail();
            CRtfXmlText* merged;
            if (side == -1) {
                // The block lies left of the line: it becomes the line, the old line its member.
                LeaveLines(last, lines, page);
                band->Remove(block);
                JoinInto(block, last);
                texts.GetTailPosition().Get()->data = block;
                merged = block;
            } else {
                LeaveLines(block, lines, page);
                band->Remove(block);
                JoinInto(last, block);
                merged = last;
            }
            m_rect = CRect::Union(m_rect, merged->m_rcLayout);
            continue;
        }
        if (match.m_bNewColumn) {
            pending.push_back({block, column, insertSide});
            previous = column;
            continue;
        }
        if (!column)
            return 1;

        if (!previous || previous != column) {
            block->m_columnLink = column.Get();
        } else {
            // A second block for the same column: the same line as an earlier one, or a line
            // of its own below it.
            bool decided = false;
            const CRect& b = block->m_rcLayout;
            for (DebugRtfXmlTextList::Position scan = band->GetHeadPosition(); scan && !decided;) {
                CRtfXmlText* other = band->GetNext(scan);
                if (other == block || other->m_columnLink.Get() != column.Get())
                    continue;
                int32_t overlap = VerticalOverlap(other->m_rcLayout, b);
                if (overlap == 0)
                    continue;
                double share = Ratio(overlap, b.Height());
                if (share > kSameLineShare) {
                    if (b.right > other->m_rcLayout.right) {
                        band->Remove(block);
                        LeaveLines(block, lines, page);
                        JoinInto(other, block);
                        decided = true;
                    }
                } else if (share <= kSeparateLineShare) {
                    block->m_columnLink = column.Get();
                    decided = true;
                } else {
                    return 1;
                }
            }
            if (!decided)
                block->m_columnLink = column.Get();
        }
        previous = column;
    }

    // New columns: those before a column in block order, those after one in reverse order, so
    // blocks beside the same column stay in band order.
    auto insertColumn = [&](const PendingColumn& p) {
        auto* group = new CRtfParagraphs(p.block);
        band->Remove(p.block);
        if (p.insertSide == 0)
            m_columns.InsertBefore(p.column, group);
        else
            m_columns.InsertAfter(p.column, group);
        m_rect = CRect::Union(m_rect, group->Rect());
    };
    for (const PendingColumn& p : pending)
        if (p.insertSide == 0)
            insertColumn(p);
    for (auto p = pending.rbegin(); p != pending.rend(); ++p)
        if (p->insertSide != 0)
            insertColumn(*p);

    for (DebugRtfXmlTextList::Position position = band->GetHeadPosition(); position;) {
        CRtfXmlText* block = band->GetNext(position);
        TNode<CRtfParagraphs>* column = block->m_columnLink.Get();
        if (!column)
            continue;
        column->data->AddText(block);
        m_rect = CRect::Union(m_rect, block->m_rcLayout);
    }
    return 0;
}
