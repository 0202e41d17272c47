// The job's pages printed ahead of the page it lays out.
#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "converter/job/pages_ahead.h"
#include "xml2rtf/base/convert_para.h"

#include <GfxState.h>
#include <PDFDoc.h>

#include <algorithm>

namespace {

// Pages printed and not yet laid out. The layout can start only once the text step is done,
// which the printers outrun; each page waiting holds its drawing objects only, its pictures
// being files.
constexpr int kPagesAhead = 48;

// Poppler makes its process-wide colour profiles with the first graphics state: made here, on
// the job's thread, before any printer starts.
void PrepareColorProfiles()
{
    const PDFRectangle box(0, 0, 1, 1);
    GfxState state(72, 72, &box, 0, true);
}

} // namespace

void CConvertDoc::StartPrintingAhead()
{
    StopPrintingAhead();
    const int printers = m_pStages->PrintersAhead();
    if (printers <= 0 || !m_pPara)
        return;
    // Opened once here, so that each printer's opening finds the file examined already.
    std::unique_ptr<PDFDoc> doc = OpenPdfWith(m_fileFindings);
    if (!doc || !doc->isOk())
        return;
    // The pages the loop will lay out: the text step sets the range's end to the page count.
    std::vector<int32_t> pages;
    for (int32_t page = std::max(m_pPara->m_nFirstPage, 1); page <= doc->getNumPages(); ++page) {
        if (IsConverted(page))
            pages.push_back(page);
    }
    doc.reset();
    if (pages.empty())
        return;
    PrepareColorProfiles();
    m_pagesAhead = std::make_unique<CPagesAhead>(*this, std::move(pages), m_fileFindings, printers, kPagesAhead);
}

void CConvertDoc::ReprintIfContentCut()
{
    if (!m_pagesAhead || m_pagesAhead->Findings().cuts.size() == m_fileFindings.cuts.size())
        return;
    // What was printed ran on past content that does not parse; so may the pictures rasterised
    // of it, which must not pass for those of the pages printed again.
    StopPrintingAhead();
    m_pictureRasters.Forget();
    StartPrintingAhead();
}

void CConvertDoc::StopPrintingAhead()
{
    if (m_pagesAhead) {
        m_pagesAhead->Stop();
        m_pagesAhead.reset();
    }
}
