/*
 * Turns line elements into RTF for flowing text. A sentence concatenates the RTF of its runs.
 * WriteLine joins a line's members from left to right: small pieces beside the previous piece
 * become superscripts or subscripts, and horizontal gaps are filled with blanks sized from the
 * previous piece's font size. ConvertLinks then rewrites the link markers as HYPERLINK fields and
 * removes a leading pdf2xml file name from each target. A rotated element goes to WriteRotated,
 * and an element without a page writes nothing.
 */
#include "platform/format.h"
#include "platform/point.h"
#include "platform/wrap_int.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/cell.h"
#include "xml2rtf/model/sentence.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/rtf/page.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kLinkStart = "<#dsAnchor#";
constexpr std::string_view kLinkText = "~dsAnchor#>";
constexpr std::string_view kLinkEnd = "</~dsAnchor#>";

void EraseAll(std::string& text, std::string_view what)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// The text a piece shows: of a link only its visible text.
std::string PieceText(const CRtfXmlText& piece)
{
    std::string text = piece.GetText();
    // Text is treated as a link only when it holds both a start and an end marker. Example:
    // "<#dsAnchor#t~dsAnchor#>12</~dsAnchor#>" yields "12", and only those two characters count
    // toward the superscript length test.
    if (text.find(kLinkStart) == std::string::npos || text.find(kLinkEnd) == std::string::npos)
        return text;
    size_t middle = text.find(kLinkText);
    if (middle == std::string::npos)
        return text;
    size_t from = middle + kLinkText.size();
    size_t end = text.find(kLinkEnd, from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

} // namespace

std::string CRtfSentence::GetRtf(int8_t rise, bool trim) const
{
    std::string rtf;
    // Every run gets the same rise and trim.
    for (Position position = GetHeadPosition(); position;)
        rtf += GetNext(position)->GetRtf(rise, trim);
    return rtf;
}

std::string CRtfSentence::GetPlainRtf() const
{
    std::string rtf;
    for (Position position = GetHeadPosition(); position;)
        rtf += GetNext(position)->GetPlainRtf();
    return rtf;
}

std::string CRtfXmlText::WriteRtf(const CPoint& cursor)
{
    if (!m_page)
        return {};
    // The rotation is against the displayed page, turned or not.
    return IsRotated(m_nRotation) ? WriteRotated() : WriteLine(cursor);
}

std::string CRtfXmlText::WriteLine(const CPoint& cursor)
{
    DebugRtfXmlTextList* members = m_members.Get();
    // A line without members writes only its own sentence.
    if (!members || members->IsEmpty())
        return ConvertLinks(m_sentence.GetRtf(0, false));

    std::string text;
    // When WriteStackedRow writes the line, that text is used instead of the piece walk below.
    if (WriteStackedRow(*this, text))
        return ConvertLinks(text);

    CRtfXmlText* previous = nullptr;
    for (CRtfXmlText* piece : PiecesLeftToRight(true)) {
        if (!previous) {
            text += piece->m_sentence.GetRtf(0, false);
            previous = piece;
            continue;
        }
        switch (piece->IsSuperOrSubscript(previous)) {
        case 1: {
            // The rise is the previous piece's bottom minus this piece's bottom, minus 1,
            // truncated to int8_t. Example: bottoms 700 and 694 give 5.
            auto rise = static_cast<int8_t>(WrapSub(WrapSub(previous->m_rcText.bottom, piece->m_rcText.bottom), 1));
            text += "{\\super ";
            text += piece->m_sentence.GetRtf(rise, false);
            text += '}';
            // This flag caps the gap after this piece at one blank.
            piece->m_nFlags |= kRaisedOrLowered;
            break;
        }
        case 2:
            text += "{\\sub ";
            text += piece->m_sentence.GetRtf(0, false);
            text += '}';
            piece->m_nFlags |= kRaisedOrLowered;
            break;
        default: {
            bool tab = false;
            bool blanks = false;
            int32_t count = 0;
            // With a previous piece, FormatGap only sets blanks and count; tab stays false and the
            // returned string is empty, so the result is ignored.
            piece->FormatGap(previous, cursor.x, tab, blanks, count);
            // A gap after a raised or lowered piece (a footnote mark) is a word space; its small
            // size would count it many times over.
            if (previous->m_nFlags & kRaisedOrLowered)
                count = std::min(count, 1);
            if (blanks && count > 0) {
                text += '{';
                text.append(static_cast<size_t>(count), ' ');
                text += '}';
            }
            text += piece->m_sentence.GetRtf(0, false);
            break;
        }
        }
        previous = piece;
    }
    return ConvertLinks(text);
}

// Returns 1 for a superscript, 2 for a subscript and 0 otherwise. The piece must show fewer than 4
// characters and start at most 2 units right of the previous piece's right edge; an overlap passes
// this test.
int32_t CRtfXmlText::IsSuperOrSubscript(TSafeHandle<CRtfXmlText> previous) const
{
    if (!previous)
        return 0;
    if (PieceText(*this).size() >= 4)
        return 0;
    const CRect& c = m_rcText;
    const CRect& p = previous->m_rcText;
    if (WrapSub(c.left, p.right) > 2)
        return 0;
    // The sum is taken in 64 bits so that large coordinates cannot overflow.
    int32_t mid = static_cast<int32_t>((static_cast<int64_t>(p.top) + p.bottom) / 2);
    int32_t third = p.Height() / 3;
    // Superscript example: the previous piece spans 100 to 130, so mid is 115 and third is 10. A
    // piece spanning 95 to 118 ends above 130, starts 5 above 100, and its bottom is 3 from mid,
    // so the result is 1.
    if (c.bottom < p.bottom && p.top >= c.top && WrapSub(p.top, c.top) <= third &&
        std::abs(static_cast<int64_t>(mid) - c.bottom) <= third)
        return 1;
    // Subscript mirrors this: the piece starts below the previous top, ends at most a third below
    // the previous bottom, and its top lies within a third of the middle.
    if (p.top < c.top && c.bottom >= p.bottom && WrapSub(c.bottom, p.bottom) <= third &&
        std::abs(static_cast<int64_t>(c.top) - mid) <= third)
        return 2;
    return 0;
}

std::string CRtfXmlText::FormatGap(TSafeHandle<CRtfXmlText> previous, int32_t lineStartX, bool& tab, bool& blanks,
                                   int32_t& count) const
{
    tab = false;
    blanks = false;
    if (previous) {
        // About one blank for each half font size of gap, any part counting as a whole. A size
        // whose low byte is 0 gets no blanks rather than a division by zero.
        int64_t size = previous->m_nFontSize & 0xFF;
        int64_t gap = static_cast<int64_t>(m_rcText.left) - previous->m_rcText.right;
        if (gap > 0 && size != 0) {
            // Example: font size 10 and a gap of 7 give (10 + 14 - 1) / 10 = 2 blanks.
            count = static_cast<int32_t>((size + 2 * gap - 1) / size);
            blanks = true;
        }
        return {};
    }
    // Without a previous piece, the piece gets a tab stop at its distance from the line start in
    // twips; there is none when it starts at or left of the line start.
    int32_t twips = XmlToTwips(WrapSub(m_rcText.left, lineStartX));
    if (twips <= 0)
        return {};
    tab = true;
    return StrFormat("\\*\\tx%u", static_cast<unsigned>(twips));
}

std::string CRtfXmlText::ConvertLinks(const std::string& text) const
{
    if (text.empty())
        return {};
    std::string xmlName;
    if (m_page)
        xmlName = m_page->GetXmlFileName();

    std::string result;
    bool converted = false;
    size_t position = 0;
    for (;;) {
        size_t start = text.find(kLinkStart, position);
        if (start == std::string::npos)
            break;
        // The target runs from after the start marker up to the text marker.
        size_t targetFrom = start + kLinkStart.size();
        size_t end = text.find(kLinkEnd, targetFrom);
        if (end == std::string::npos)
            break;
        result.append(text, position, start - position);
        // The position moves past the end marker before the text marker is checked, so a link
        // without a text marker inside it is dropped entirely.
        position = end + kLinkEnd.size();
        size_t middle = text.find(kLinkText, targetFrom);
        if (middle == std::string::npos || middle >= end)
            continue;

        std::string target = text.substr(targetFrom, middle - targetFrom);
        EraseAll(target, kLinkStart);
        EraseAll(target, kLinkText);
        // Example: with pdf2xml name "doc.xml", the target "doc.xml#p2" becomes "#p2".
        if (!xmlName.empty() && target.starts_with(xmlName))
            target.erase(0, xmlName.size());
        std::string_view shown = std::string_view(text).substr(middle + kLinkText.size(), end - middle - kLinkText.size());
        // A target that is empty after trimming leaves the shown text as plain text, with no
        // field.
        if (target.empty()) {
            result += shown;
        } else {
            result += "{\\field{\\*\\fldinst{HYPERLINK \"";
            result += target;
            result += "\"}}{\\fldrslt {";
            result += shown;
            result += "}}}";
        }
        converted = true;
    }
    // The rest follows from where the walk stopped, so text after a dropped link is not
    // written twice.
    if (converted)
        result.append(text, position, std::string::npos);
    else
        result = text;
    // Any end markers still present, including unmatched ones, are removed from the output.
    EraseAll(result, kLinkEnd);
    return result;
}
