/*
 * Collects a page's bands into a list of sections and writes them as RTF. AddFlow either opens a
 * section for a band or hands it to the last section's MergeBand, opening a new section when that
 * call returns 1. Write first runs FixSectionRects so every section spans the text area and starts
 * at the bottom of the one before. It then joins each section's RTF with a section break and drops
 * the break after the last.
 */
#include "xml2rtf/layout/flowing_text.h"

#include "platform/format.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/section.h"
#include "xml2rtf/layout/section_merge.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"

namespace {

constexpr const char* kSectionBreak = "\\pard\\sect\\sectd\\sbknone";

} // namespace

TRtfFlowingText::~TRtfFlowingText()
{
    // Each section was made with new in AddFlow's addSection, so the list owns them.
    for (SectionList::Position p = m_sections.GetHeadPosition(); p;)
        delete m_sections.GetNext(p);
}

int32_t TRtfFlowingText::AddFlow(TSafeHandle<DebugRtfXmlTextList> band, TSafeHandle<DebugRtfXmlTextList> lines,
                                 TSafeHandle<CRtfPage> page)
{
    // A null or empty band changes nothing and returns 0.
    if (!band || band->IsEmpty())
        return 0;
    // A new section gives each block a column; none narrower than a word it holds.
    auto addSection = [&] {
        JoinBlocksTooNarrowForTheirWords(*band, lines, page);
        m_sections.AddTail(new CRtfSection(band));
    };
    if (m_sections.IsEmpty()) {
        addSection();
        return 1;
    }

    CRtfSection* last = m_sections.GetTail();
    const CRect& section = last->m_rect;
    if (band->GetCount() > last->m_columns.GetCount()) {
        // More blocks than columns: a band wholly below the section and within its right edge
        // opens a section of its own when it overlaps the section horizontally.
        const CRect& first = band->GetHead()->LayoutRect();
        // Only the band's first block is tested for horizontal overlap with the section.
        const bool overlaps = first.left <= section.right && first.right >= section.left;
        // The loop stops at the first block that starts above the section's bottom or right of its
        // right edge, so below stays true only when every block passes.
        bool below = true;
        for (DebugRtfXmlTextList::Position p = band->GetHeadPosition(); p && below;) {
            const CRect& block = band->GetNext(p)->LayoutRect();
            below = block.top >= section.bottom && block.left <= section.right;
        }
        if (below && overlaps) {
            addSection();
            return 1;
        }
    }

    // Any result but 1 leaves the section list as it is, and AddFlow reports 0.
    if (last->MergeBand(band, lines, page) != 1)
        return 0;
    // Refused: what is left of the band becomes a new section.
    addSection();
    return 1;
}

std::string TRtfFlowingText::Write(TSafeHandle<CRtfDocument> document)
{
    TSafeHandle<CRtfPage> page = document->m_pPage.get();
    if (!page)
        return {};
    FixSectionRects(page);
    std::string text;
    std::string lastBreak;
    for (SectionList::Position p = m_sections.GetHeadPosition(); p;) {
        text += m_sections.GetNext(p)->Write(page);
        // The break is formatted after every section, so the last one is what gets trimmed below;
        // with no sections it stays empty and the result is empty.
        lastBreak = FormatSectionBreak(page);
        text += lastBreak;
    }
    // No break follows the last section.
    if (!lastBreak.empty() && text.ends_with(lastBreak))
        text.resize(text.size() - lastBreak.size());
    return text;
}

int32_t TRtfFlowingText::FixSectionRects(TSafeHandle<CRtfPage> page)
{
    const CRect& paper = page->m_rcPage;
    const CRect& margins = page->m_rcMargins;
    const CRtfSection* previous = nullptr;
    for (SectionList::Position p = m_sections.GetHeadPosition(); p;) {
        CRtfSection* section = m_sections.GetNext(p);
        CRect& rect = section->m_rect;
        rect.left = margins.left;
        // The right edge is counted from paper.left: with paper 0..612 and a right margin of 36 it
        // is 576.
        rect.right = WrapSub(WrapSub(paper.right, margins.right), paper.left);
        if (!previous) {
            rect.top = margins.top;
            // Only the first section gets a default bottom, the paper height less the top margin,
            // and only while its bottom is still 0; later sections keep their own bottoms.
            if (rect.bottom == 0)
                rect.bottom = WrapSub(WrapSub(paper.bottom, paper.top), margins.top);
        } else {
            rect.top = previous->m_rect.bottom;
        }
        previous = section;
    }
    return 1;
}

std::string TRtfFlowingText::FormatSectionBreak(TSafeHandle<CRtfPage> page) const
{
    // On the first page the break only ends the section and starts a continuous one (\sbknone)
    // with default section properties.
    if (page->m_bFirstPage)
        return kSectionBreak;
    // Later pages repeat the page width, page height and left and right margins, in twips, as the
    // new section's own properties.
    return StrFormat("%s\\pgwsxn%u\\pghsxn%u\\marglsxn%u\\margrsxn%u", kSectionBreak,
                     static_cast<uint32_t>(XmlToTwips(page->Width())), static_cast<uint32_t>(XmlToTwips(page->Height())),
                     static_cast<uint32_t>(XmlToTwips(page->m_rcMargins.left)),
                     static_cast<uint32_t>(XmlToTwips(page->m_rcMargins.right)));
}

bool TRtfFlowingText::IsFirstMultiColumn() const
{
    return !m_sections.IsEmpty() && m_sections.GetHead()->m_columns.GetCount() > 1;
}

bool TRtfFlowingText::IsLastMultiColumn() const
{
    return !m_sections.IsEmpty() && m_sections.GetTail()->m_columns.GetCount() > 1;
}
