#include "platform/format.h"
#include "xml2rtf/base/units.h"
#include "xml2rtf/layout/line_builder.h"
#include "xml2rtf/model/xml_text.h"
#include "xml2rtf/reader/string_search.h"
#include "xml2rtf/rtf/document.h"
#include "xml2rtf/rtf/page.h"
#include "xml2rtf/rtf/rotated_text.h"
#include "xml2rtf/rtf/rtf_file.h"
#include "xml2rtf/shapes/image.h"
#include "xml2rtf/shapes/line.h"

namespace {

constexpr std::string_view kPageBreak = "\\pard\\sect\\sectd\\sbkpage";
constexpr std::string_view kLastParagraphEnd = " \\par";
// LibreOffice draws every shape of the body in front of the text, whatever fBehindDocument
// says, but keeps a header's shapes behind it, as Word does. So the page's shapes stand in the
// first-page header of the page's section, which only the page's first page shows (text that
// runs on to a further page does not take them along): the header at the paper's top edge and
// its one paragraph a point high, so that it pushes no text down.
constexpr std::string_view kShapeLayerStart = "\\titlepg\\headery0{\\headerf\\pard\\plain\\fs2\\sl-20\\slmult0 ";
constexpr std::string_view kShapeLayerEnd = "\\par}";

unsigned AsUnsigned(int32_t value)
{
    return static_cast<uint32_t>(value);
}

} // namespace

void CRtfPage::WriteShapes(std::string& layer, std::string& body) const
{
    for (const CRtfShpObject* shape : m_shapes) {
        if (!shape)
            continue;
        if (shape->m_nType == CRtfShpObject::kImage) {
            std::string picture;
            static_cast<const CRtfImage*>(shape)->WriteRtf(picture, m_document);
            layer += picture;
        } else if (shape->m_nType == CRtfShpObject::kPath) {
            const auto* path = static_cast<const CRtfLine*>(shape);
            (path->m_bCoversText ? layer : body) += path->m_strRtf;
        }
    }
}

std::string CRtfPage::WriteRotatedTexts()
{
    std::string out;
    if (!m_pLineBuilder)
        return out;
    // A page's rotated texts follow each other, not those of an earlier page or file, whose
    // boxes lie on another page.
    g_rotatedText.ForgetPlacement();
    const DebugRtfXmlTextList& texts = m_pLineBuilder->RotatedTexts;
    for (DebugRtfXmlTextList::Position p = texts.GetHeadPosition(); p;) {
        CRtfXmlText* text = texts.GetNext(p);
        text->m_page = this;
        out += text->WriteRtf(CPoint{});
    }
    return out;
}

bool CRtfFile::WritePage(TSafeHandle<CRtfDocument> document, int32_t flags)
{
    CRtfPage* page = document->m_pPage.get();
    if (!page)
        return false;
    const CRtfPageScale scale(page->ContentScale());
    const std::string_view pageBreak = (flags & CRtfDocument::kFirstPageOfRange) ? "" : kPageBreak;
    page->m_bFirstPage = !m_bPageWritten;
    std::string output(m_bPageWritten ? pageBreak : "");

    std::string shapes;
    std::string bodyShapes;
    page->WriteShapes(shapes, bodyShapes);
    std::string text;
    const bool lastPage = (flags & CRtfDocument::kLastPageOfRange) != 0;
    switch (document->m_nLayoutMode) {
    case CRtfDocument::kFrames: WriteFrames(document, lastPage, text); break;
    case CRtfDocument::kLinkedParagraphs: WriteLinkedParagraphs(document, lastPage, text); break;
    case CRtfDocument::kPlainParagraphs: WritePlainParagraphs(document, lastPage, text); break;
    default: WriteFlowingText(document, lastPage, text); break;
    }
    const std::string rotated = page->WriteRotatedTexts();

    if (!shapes.empty() || !bodyShapes.empty() || !text.empty() || !rotated.empty()) {
        output += FormatPageGeometry(*page);
        if (!shapes.empty() || !rotated.empty()) {
            output += kShapeLayerStart;
            output += shapes;
            output += rotated;
            output += kShapeLayerEnd;
        }
        // After the layer, so that they are anchored in the body's first paragraph.
        output += bodyShapes;
        output += text;
    }
    if (output.empty()) {
        // An empty first page still counts as written.
        if (m_bPageWritten)
            return false;
        m_bPageWritten = true;
        return true;
    }
    if (!WriteString(output))
        return false;
    m_bPageWritten = true;
    return true;
}

std::string CRtfFile::FormatPageGeometry(const CRtfPage& page) const
{
    const int32_t width = XmlToTwips(page.Width());
    const int32_t height = XmlToTwips(page.Height());
    const int32_t left = XmlToTwips(page.m_rcMargins.left);
    const int32_t right = XmlToTwips(page.m_rcMargins.right);
    const int32_t top = XmlToTwips(page.m_rcMargins.top);
    const int32_t bottom = XmlToTwips(page.m_rcMargins.bottom);
    if (!m_bPageWritten)
        return StrFormat("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%u\\margb%u\n", width, height, left, right,
                         AsUnsigned(top), AsUnsigned(bottom));
    return StrFormat("\\pgwsxn%u\\pghsxn%u\\marglsxn%u\\margrsxn%u\\margtsxn%u\\margbsxn%u", AsUnsigned(width),
                     AsUnsigned(height), AsUnsigned(left), AsUnsigned(right), AsUnsigned(top), AsUnsigned(bottom));
}

bool CRtfFile::WriteFlowingText(TSafeHandle<CRtfDocument> document, bool lastPage, std::string& text)
{
    CRtfPage* page = document->m_pPage.get();
    if (!page)
        return false;
    if (!page->m_flowingText.m_sections.IsEmpty())
        text += page->m_flowingText.Write(document);
    // The document's last paragraph needs no end of its own.
    if (lastPage) {
        const int last = FindLastSubstring(text, kLastParagraphEnd);
        if (last > 0 && static_cast<size_t>(last) + kLastParagraphEnd.size() == text.size())
            text.resize(static_cast<size_t>(last));
    }
    return true;
}

namespace {

// Layout modes 1 to 3: every line by itself, in the order the lines were read.
bool WriteElementForms(TSafeHandle<CRtfDocument> document, std::string& text,
                       bool (CRtfXmlText::*form)(std::string&))
{
    CRtfPage* page = document->m_pPage.get();
    if (!page || !page->m_pLineBuilder)
        return false;
    const DebugRtfXmlTextList& lines = page->m_pLineBuilder->Lines;
    std::string line;
    for (DebugRtfXmlTextList::Position p = lines.GetHeadPosition(); p;) {
        (lines.GetNext(p)->*form)(line);
        text += line;
    }
    return true;
}

} // namespace

bool CRtfFile::WriteFrames(TSafeHandle<CRtfDocument> document, bool, std::string& text)
{
    return WriteElementForms(document, text, &CRtfXmlText::WriteFrame);
}

bool CRtfFile::WriteLinkedParagraphs(TSafeHandle<CRtfDocument> document, bool, std::string& text)
{
    return WriteElementForms(document, text, &CRtfXmlText::WriteParagraph);
}

bool CRtfFile::WritePlainParagraphs(TSafeHandle<CRtfDocument> document, bool, std::string& text)
{
    return WriteElementForms(document, text, &CRtfXmlText::WritePlainParagraph);
}
