#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/paragraphs.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/layout/shown_width.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A paragraph of a column: where its line starts, how wide a reader shows it and a blank
// after it, which keeps it apart from text that a wider column brings close.
struct ShownLine {
    int32_t left = 0;
    int64_t twips = 0;
    int64_t blank = 0;
};

int64_t Twips(int64_t units)
{
    return static_cast<int64_t>(std::trunc(static_cast<double>(units) * kTwipsPerXmlUnit));
}

// Room kept beyond the widths measured here, for the reader's own rounding.
constexpr int64_t kSlackTwips = 15;

// By how many twips the paragraph, written in a column from left to right, passes right (with
// the blank after it when asked); 0 or less when it fits. A paragraph starting left of the
// column is written at its left edge.
int64_t Overflow(const ShownLine& line, int32_t left, int32_t right, bool blank)
{
    const int64_t room = Twips(int64_t(right) - left) - kSlackTwips;
    const int64_t need = Twips(std::max<int64_t>(0, int64_t(line.left) - left)) + line.twips;
    return need + (blank ? line.blank : 0) - room;
}

// The most any of the column's paragraphs passes right; 0 when every one fits.
int64_t Overflow(const std::vector<ShownLine>& lines, int32_t left, int32_t right, bool blank)
{
    int64_t worst = 0;
    for (const ShownLine& line : lines)
        worst = std::max(worst, Overflow(line, left, right, blank));
    return worst;
}

// Whether the column can start further right, at left, without any of its paragraphs passing
// its right edge where it did not, or further than it did.
bool CanStartAt(const std::vector<ShownLine>& lines, int32_t from, int32_t left, int32_t right)
{
    for (const ShownLine& line : lines)
        if (Overflow(line, left, right, true) > std::max<int64_t>(0, Overflow(line, from, right, true)))
            return false;
    return true;
}

} // namespace

void CRtfSection::FitColumnsToText(TSafeHandle<CRtfPage> page)
{
    if (!page || !page->m_pFontTable || m_columns.GetCount() < 2)
        return;
    const CRtfFontTable& fonts = *page->m_pFontTable;
    std::vector<CRtfParagraphs*> columns;
    std::vector<std::vector<ShownLine>> lines;
    std::vector<int32_t> lefts;
    for (ColumnPosition p = m_columns.GetHeadPosition(); p;) {
        CRtfParagraphs* column = m_columns.GetNext(p);
        columns.push_back(column);
        lefts.push_back(column->Rect().left);
        std::vector<ShownLine>& shown = lines.emplace_back();
        for (DebugRtfXmlTextList::Position t = column->m_texts.GetHeadPosition(); t;) {
            CRtfXmlText* text = column->m_texts.GetNext(t);
            int64_t twips = ShownLineTwips(*text, fonts);
            const int64_t blank = twips > 0 ? ShownBlankTwips(*text, fonts) : 0;
            // A line written as a table row keeps the room its box has.
            if (twips == 0)
                twips = Twips(text->LayoutRect().Width());
            shown.push_back({text->LayoutRect().left, twips, blank});
        }
    }
    const size_t n = columns.size();
    auto rightOf = [&](size_t i) { return i + 1 < n ? lefts[i + 1] : m_rect.right; };

    // Each pass can only move boundaries right, and only while the next column keeps room for
    // its own text, so the passes end.
    bool moved = true;
    for (size_t pass = 0; moved && pass < n; ++pass) {
        moved = false;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (Overflow(lines[i], lefts[i], rightOf(i), false) <= 0)
                continue;
            const int64_t over = Overflow(lines[i], lefts[i], rightOf(i), true);
            const int64_t width = int64_t(rightOf(i)) - lefts[i];
            int64_t wanted = static_cast<int64_t>(std::ceil(static_cast<double>(over) / kTwipsPerXmlUnit));
            while (Twips(width + wanted) - Twips(width) < over)
                ++wanted;
            // The next column gives what it can without its own text passing its right edge.
            const int32_t nextLeft = lefts[i + 1];
            const int32_t nextRight = rightOf(i + 1);
            int64_t step = std::min<int64_t>(wanted, int64_t(nextRight) - nextLeft - 1);
            while (step > 0 && !CanStartAt(lines[i + 1], nextLeft, static_cast<int32_t>(nextLeft + step), nextRight))
                --step;
            if (step > 0) {
                lefts[i + 1] = static_cast<int32_t>(nextLeft + step);
                moved = true;
            }
        }
    }
    for (size_t i = 1; i < n; ++i) {
        columns[i]->SetLeft(lefts[i]);
        columns[i - 1]->SetRight(lefts[i]);
    }
}
