/*
 * Implements the RTF document that the pdf2xml reader fills. CreateRtfDocument builds it around a
 * reader, reads the fonts and copies the document information. Each page-level sink call forwards
 * to the current page and does nothing, or returns false, when there is none. The document holds
 * at most one page at a time: ReadPage makes it on demand, fills it through the reader and, in
 * flowing-text mode, lays it out. WritePage hands the page to the open file and then releases it,
 * so the next ReadPage starts a fresh page. Without an open file, WritePage drops the page and
 * still reports success.
 */
#include "xml2rtf/rtf/document.h"

#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/base/current_job.h"
#include "xml2rtf/reader/xml_parse.h"
#include "xml2rtf/rtf/rtf_file.h"

std::unique_ptr<CRtfDocument> CreateRtfDocument(const std::string& xmlPath)
{
    if (xmlPath.empty())
        return nullptr;
    auto document = std::make_unique<CRtfDocument>(std::make_unique<CRtfXmlParse>(xmlPath));
    // A font the table refuses fails the whole document; returning drops the unique_ptr, which
    // destroys the half-built document and its reader.
    if (!document->m_pParser->ReadFonts(document.get()))
        return nullptr;
    document->m_pParser->CopyDocInfo(document.get());
    return document;
}

CRtfDocument::CRtfDocument(std::unique_ptr<CRtfXmlParse> parser) : m_pParser(std::move(parser))
{
    TClassIdentity<CRtfDocument>::Record();
    const CConvertPara* para = CurrentJobPara();
    // The job's RTF path is used only when both a reader and job parameters exist; if either is
    // missing, the path is "local.rtf".
    m_strOutputPath = m_pParser && para ? para->m_strRtfPath : "local.rtf";
}

CRtfDocument::~CRtfDocument()
{
    // Released in this order, reader, then file, then page, rather than the reverse of declaration
    // order; the file is therefore torn down while the page still exists.
    m_pParser.reset();
    m_pFile.reset();
    m_pPage.reset();
}

bool CRtfDocument::OpenFile()
{
    if (m_pFile)
        return true;
    m_pFile = std::make_unique<CRtfFile>(this, m_strOutputPath);
    // A file that was created but never wrote its header is discarded, so a later OpenFile tries
    // again from scratch.
    if (m_pFile->m_bHeaderWritten)
        return true;
    m_pFile.reset();
    return false;
}

bool CRtfDocument::CloseFile()
{
    if (!m_pFile)
        return true;
    // The close result is kept before the file object is released, so a failed close is still
    // reported.
    const bool closed = m_pFile->Close();
    m_pFile.reset();
    return closed;
}

void CRtfDocument::SetLayoutMode(uint8_t mode)
{
    // Example: 2 stays 2, while 0 and 7 both become 0 (flowing text).
    m_nLayoutMode = mode >= kFrames && mode <= kPlainParagraphs ? mode : kFlowingText;
}

bool CRtfDocument::ReadPage(int32_t number)
{
    // Without a reader there is nothing to read; this counts as success, and no page is made.
    if (!m_pParser)
        return true;
    // An existing page is reused, so reading twice without WritePage fills the same page, which
    // keeps the number it was made with.
    if (!m_pPage)
        m_pPage = std::make_unique<CRtfPage>(this, number);
    // A page the file does not hold stays empty.
    m_pParser->ReadPage(this, number);
    m_nPageNumber = number;
    // Only flowing text needs sections; modes 1 to 3 write the line builder's lines directly.
    if (m_nLayoutMode == kFlowingText)
        m_pPage->BuildLayout();
    return true;
}

bool CRtfDocument::AddPageShapes(const CRtfShapeArray& shapes)
{
    return m_pPage && m_pPage->AddShapes(shapes) != 0;
}

bool CRtfDocument::WritePage(int32_t flags)
{
    bool written = true;
    if (m_pPage && m_pFile) {
        // A page that adds nothing is no failure; a stream that refused the text is.
        m_pFile->WritePage(this, flags);
        // Success is judged from the file's error state after the write, not from WritePage's own
        // result.
        written = !m_pFile->HasError();
    }
    // The page is released in every case, even without a file or after a failed write.
    m_pPage.reset();
    return written;
}

int32_t CRtfDocument::FindColor(std::string_view text)
{
    return GetColorIndex(m_colorTable.FindColor(text));
}

bool CRtfDocument::AddFont(CRtfFont* font)
{
    return static_cast<bool>(m_fontTable.AddFont(font));
}

std::string CRtfDocument::GetXmlFileName() const
{
    return m_pParser ? m_pParser->GetFileName() : std::string();
}

void CRtfDocument::SetPageTop(int32_t top)
{
    if (m_pPage)
        m_pPage->SetTop(top);
}

void CRtfDocument::SetPageLeft(int32_t left)
{
    if (m_pPage)
        m_pPage->SetLeft(left);
}

void CRtfDocument::SetPageHeight(int32_t height)
{
    if (m_pPage)
        m_pPage->SetHeight(height);
}

void CRtfDocument::SetPageWidth(int32_t width)
{
    if (m_pPage)
        m_pPage->SetWidth(width);
}

void CRtfDocument::SetPageRotation(int32_t rotation)
{
    if (m_pPage)
        m_pPage->SetRotation(rotation);
}

void CRtfDocument::SetMarginLeft(int32_t value)
{
    if (m_pPage)
        m_pPage->SetMarginLeft(value);
}

void CRtfDocument::SetMarginTop(int32_t value)
{
    if (m_pPage)
        m_pPage->SetMarginTop(value);
}

void CRtfDocument::SetMarginBottom(int32_t value)
{
    if (m_pPage)
        m_pPage->SetMarginBottom(value);
}

void CRtfDocument::SetMarginRight(int32_t value)
{
    if (m_pPage)
        m_pPage->SetMarginRight(value);
}

bool CRtfDocument::AcceptText(CRtfXmlText* text, bool& absorbed)
{
    // Cleared first, so a caller also sees false when there is no page.
    absorbed = false;
    if (!m_pPage)
        return false;
    int32_t taken = 0;
    const bool keep = m_pPage->AcceptText(text, taken) != 0;
    absorbed = taken != 0;
    return keep;
}

bool CRtfDocument::AddText(CRtfXmlText* text)
{
    return m_pPage && m_pPage->AddText(text) != 0;
}
