/*
 * Writes a vertical run of text elements as RTF paragraphs, in list order. A cursor starting at
 * the group's top-left corner marks the bottom of what has been written. WriteLine fills the gap
 * above each element with fixed-height empty paragraphs, then writes the element at an exact line
 * height down to its bottom, or as a table row. AddText and TryAddText grow the group's rectangle
 * as elements join.
 */
#include "xml2rtf/layout/paragraphs.h"

#include "platform/format.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <algorithm>
#include <string_view>

namespace {

// The character format of the empty paragraphs that stand for vertical gaps.
constexpr const char* kGapFormat = "\\fs18\\cf0";

// A paragraph of exactly that line height; a negative height (a box turned upside down) is
// written as "\sl0", since "\sl--n" would show as text.
void AppendParagraph(std::string& out, int32_t indent, int64_t height, std::string_view text)
{
    // \pard resets the paragraph properties and \li is the left indent in twips. \sl with a minus
    // sign asks for exactly that line height, and \slmult0 keeps it a fixed value; the space ends
    // the control word before the text.
    StrAppendFormat(out, "\\pard\\li%d\\ri0", XmlToTwips(indent));
    if (height < 0)
        out += "\\sl0";
    else
        StrAppendFormat(out, "\\sl-%d", XmlToTwips(static_cast<int32_t>(height)));
    out += "\\slmult0 ";
    out += text;
    out += "\\par";
}

} // namespace

CRtfParagraphs::CRtfParagraphs(TSafeHandle<CRtfXmlText> block)
{
    // A null block leaves the group empty, with a default rectangle.
    if (!block)
        return;
    m_texts.AddTail(block.Get());
    m_rect = block->LayoutRect();
}

int32_t CRtfParagraphs::AddText(TSafeHandle<CRtfXmlText> text)
{
    m_rect = CRect::Union(text->LayoutRect(), m_rect);
    m_texts.AddTail(text.Get());
    return 1;
}

bool CRtfParagraphs::TryAddText(TSafeHandle<CRtfXmlText> text)
{
    if (!text)
        return false;
    const CRect& box = text->TextRect();
    // above is how much of the box lies above the group's bottom, below how much lies under it.
    // Example: with bottom 100, a box at 80..110 gives 20 against 10 and is taken; 90..120 gives
    // 10 against 20 and is refused; a tie is refused.
    const int64_t above = int64_t{m_rect.bottom} - box.top;
    const int64_t below = int64_t{box.bottom} - m_rect.bottom;
    if (above <= below)
        return false;
    m_texts.AddTail(text.Get());
    m_rect = CRect::Union(m_rect, box);
    return true;
}

std::string CRtfParagraphs::Write(TSafeHandle<CRtfPage> page)
{
    std::string out;
    CPoint cursor{m_rect.left, m_rect.top};
    for (DebugRtfXmlTextList::Position p = m_texts.GetHeadPosition(); p;) {
        CRtfXmlText* text = m_texts.GetNext(p);
        // Each element is tied to the page before its RTF is made.
        text->m_page = page;
        out += WriteLine(text, cursor);
    }
    return out;
}

std::string CRtfParagraphs::WriteLine(TSafeHandle<CRtfXmlText> text, CPoint& cursor)
{
    const CRect box = text->LayoutRect();
    std::string out;
    const int64_t gap = int64_t{box.top} - cursor.y;
    int64_t gaps = 0;
    // A gap of one step or less gets no empty paragraphs. Example: a gap of 40 gives two 16-unit
    // paragraphs, and the 8 left over goes into the element's own line height.
    if (gap > kGapStep) {
        // No page holds a gap taller than its largest edge; damaged input can ask for more.
        gaps = std::min<int64_t>(gap, CRtfPage::kMaxEdge) / kGapStep;
        // When the element starts left of the cursor, the gap paragraphs get indent 1 and the
        // element itself gets 0.
        const int32_t indent = box.left < cursor.x ? 1 : WrapSub(box.left, cursor.x);
        std::string empty;
        AppendParagraph(empty, indent, kGapStep, kGapFormat);
        out.reserve(empty.size() * static_cast<size_t>(gaps));
        for (int64_t i = 0; i < gaps; ++i)
            out += empty;
    }
    const int64_t top = cursor.y + kGapStep * gaps;
    // The height is measured from the top after the gap paragraphs, so a small gap, or a box
    // starting above the cursor, makes the line taller than its box.
    const int64_t height = box.bottom - top;
    text->m_nParagraphTop = static_cast<int32_t>(top);
    // The cursor moves before WriteRtf is called, so that call sees the element's bottom as y.
    cursor.y = box.bottom;
    const int32_t indent = box.left < cursor.x ? 0 : WrapSub(box.left, cursor.x);

    const std::string rtf = text->WriteRtf(cursor);
    // An element with no RTF still leaves its gap paragraphs and the moved cursor.
    if (rtf.empty())
        return out;
    // A table row takes the indent as \trleft and gets no exact line height.
    if (text->m_nFlags & CRtfXmlText::kTableRow) {
        StrAppendFormat(out, "{\\trowd\\trleft%u\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 ",
                        static_cast<uint32_t>(XmlToTwips(indent)));
        out += rtf;
        out += "\\row}";
    } else {
        AppendParagraph(out, indent, height, rtf);
    }
    return out;
}

std::string CRtfParagraphs::GetText() const
{
    std::string text;
    for (DebugRtfXmlTextList::Position p = m_texts.GetHeadPosition(); p;)
        text += m_texts.GetNext(p)->m_sentence.GetRtf(0, false);
    return text;
}
