/*
 * Writes a line element together with its members for layout modes 1 to 3. WriteFrame produces
 * absolutely positioned frames, WriteParagraph produces paragraphs whose links become fields, and
 * WritePlainParagraph produces paragraphs whose link markup is removed. A link arrives inside the
 * text as a start marker, the target, a text marker, the shown text and an end marker.
 * ConvertLinks turns such runs into hyperlink fields, while StripLinks keeps only the shown text.
 */
#include "platform/format.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/model/sentence.h"
#include "xml2rtf/model/xml_text.h"

#include <string>
#include <string_view>

namespace {

// The same three markers are searched for by the line writer's ConvertLinks and PieceText.
constexpr std::string_view kLinkStart = "<#dsAnchor#";
constexpr std::string_view kLinkText = "~dsAnchor#>";
constexpr std::string_view kLinkEnd = "</~dsAnchor#>";

// Frames are made this much larger than the text's box, so that the text fits unwrapped.
constexpr double kFrameGrowth = 1.15;

template <class Visit>
void ForElementAndMembers(CRtfXmlText& element, Visit visit)
{
    visit(element);
    if (const DebugRtfXmlTextList* members = element.m_members.Get())
        for (DebugRtfXmlTextList::Position p = members->GetHeadPosition(); p;)
            visit(*members->GetNext(p));
}

} // namespace

bool CRtfXmlText::WriteFrame(std::string& out)
{
    out.clear();
    // Each piece gets its own frame at its own box, so a line with two members yields three frame
    // paragraphs, and links are converted frame by frame.
    ForElementAndMembers(*this, [&](CRtfXmlText& text) {
        const CRect& box = text.m_rcText;
        // Example: a box 100 units wide becomes 115 units before conversion to twips.
        const double width = static_cast<uint32_t>(box.Width()) * kFrameGrowth;
        const double height = static_cast<uint32_t>(box.Height()) * kFrameGrowth;
        const std::string frame =
            StrFormat("\\pard \\pvpg\\phpg\\posx%u\\posy%u\\absw%u\\absh%u\\nowrap %s\\par",
                      static_cast<uint32_t>(XmlToTwips(box.left)), static_cast<uint32_t>(XmlToTwips(box.top)),
                      static_cast<uint32_t>(XmlToTwipsD(width)), static_cast<uint32_t>(XmlToTwipsD(height)),
                      text.m_sentence.GetRtf(0, false).c_str());
        out += text.ConvertLinks(frame);
    });
    return true;
}

bool CRtfXmlText::WriteParagraph(std::string& out)
{
    std::string text;
    // The pieces are joined with nothing between them, unlike the blanks the line writer puts into
    // gaps.
    ForElementAndMembers(*this, [&](CRtfXmlText& piece) { text += piece.m_sentence.GetRtf(0, false); });
    out = "\\pard " + ConvertLinks(text) + "\\par";
    return true;
}

bool CRtfXmlText::WritePlainParagraph(std::string& out)
{
    std::string text;
    ForElementAndMembers(*this, [&](CRtfXmlText& piece) { text += piece.m_sentence.GetPlainRtf(); });
    std::string plain;
    // Only the shown text of each link is kept; the targets are dropped.
    StripLinks(plain, text);
    out = "\\pard " + plain + "\\par";
    return true;
}

void CRtfXmlText::StripLinks(std::string& out, const std::string& in)
{
    if (in.empty()) {
        out = in;
        return;
    }
    std::string acc;
    size_t position = 0;
    for (;;) {
        const size_t start = in.find(kLinkStart, position);
        if (start == std::string::npos)
            break;
        // A start marker with no later end marker ends the walk, and everything from the current
        // position on is copied unchanged.
        const size_t end = in.find(kLinkEnd, start + kLinkStart.size());
        if (end == std::string::npos)
            break;
        acc.append(in, position, start - position);
        const size_t middle = in.find(kLinkText, start + kLinkStart.size());
        // Without a text marker inside the link, the whole link vanishes, and only the text before
        // it is kept. Example: "a<#dsAnchor#x~dsAnchor#>b</~dsAnchor#>c" gives "abc".
        if (middle != std::string::npos && middle < end) {
            const size_t shown = middle + kLinkText.size();
            acc.append(in, shown, end - shown);
        }
        position = end + kLinkEnd.size();
    }
    acc.append(in, position, std::string::npos);
    // End markers left in the copied text, such as those with no start marker before them, are
    // removed as well.
    for (size_t at = acc.find(kLinkEnd); at != std::string::npos; at = acc.find(kLinkEnd, at))
        acc.erase(at, kLinkEnd.size());
    out = std::move(acc);
}
