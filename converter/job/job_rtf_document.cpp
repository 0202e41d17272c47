/*
 * Adapts the layout engine's CRtfDocument to the page loop's interface. The adapter owns the
 * document for its lifetime, and each method forwards to it. CreateJobRtfDocument builds the
 * document from the pdf2xml path and returns none when that fails.
 */
#include "converter/job/job_rtf_document.h"

#include "xml2rtf/rtf/document.h"
#include "xml2rtf/shapes/shape_list.h"

CJobRtfDocument::CJobRtfDocument(std::unique_ptr<CRtfDocument> document) : m_document(std::move(document)) {}

CJobRtfDocument::~CJobRtfDocument() = default;

bool CJobRtfDocument::OpenFile()
{
    return m_document->OpenFile();
}

void CJobRtfDocument::SetLayoutMode(uint8_t mode)
{
    m_document->SetLayoutMode(mode);
}

void CJobRtfDocument::SetSpreadSpacing(bool spread)
{
    // The engine's field takes 1 or 0, not a bool.
    m_document->m_bSpreadSpacing = spread ? 1 : 0;
}

bool CJobRtfDocument::ReadPage(int32_t page)
{
    return m_document->ReadPage(page);
}

// Nothing captures drawing objects yet: the page is handed an empty shape list.
bool CJobRtfDocument::AddPageShapes()
{
    return m_document->AddPageShapes(g_shapeList);
}

bool CJobRtfDocument::WritePage(int32_t flags)
{
    return m_document->WritePage(flags);
}

bool CJobRtfDocument::Close()
{
    // The loop turns a false result here into kJobNoRtfFile.
    return m_document->CloseFile();
}

std::unique_ptr<IJobRtfDocument> CreateJobRtfDocument(const std::string& xmlPath)
{
    std::unique_ptr<CRtfDocument> document = CreateRtfDocument(xmlPath);
    if (!document)
        return nullptr;
    return std::make_unique<CJobRtfDocument>(std::move(document));
}
