/*
 * Runs the job's page loops after the text step: the RTF loops with or without graphics, and a
 * loop that only extracts each page's images. Each loop drives the shared cursor para.m_nCurPage
 * from the first to the last page, checks the stop flag before each page, skips pages not
 * selected, and empties the shape list after each page. The RTF loop must find the scratch text
 * written, open the PDF, find a selected page in the file and open the RTF file before it starts.
 * After the loop it closes the document and then the PDF. On the graphics path, a page already
 * printed ahead is taken from the printers ahead; otherwise they are stopped and the page is
 * printed here.
 */
#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "converter/job/pages_ahead.h"
#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/shapes/shape_list.h"

#include <PDFDoc.h>

#include <algorithm>

int32_t CConvertDoc::ConvertPages()
{
    return ConvertToRtf(/*withGraphics=*/true);
}

int32_t CConvertDoc::ConvertTextOnly()
{
    return ConvertToRtf(/*withGraphics=*/false);
}

// The full loop: the text-only loop is the same without the shape list and the PostScript step.
int32_t CConvertDoc::ConvertToRtf(bool withGraphics)
{
    CConvertPara& para = *m_pPara;
    // Drawing objects left by earlier steps are dropped, so the first page's list starts empty.
    if (withGraphics)
        m_pStages->FreeCapturedShapes();
    // Without its text there is nothing to lay out, and the reason is not the PDF's.
    if (!m_bScratchWritten)
        return kJobScratchNotWritten;
    // Kept on the job, because SelectsAPage and page printing read m_pPdfDoc.
    m_pPdfDoc = OpenPdf();
    if (!m_pPdfDoc || !m_pPdfDoc->isOk())
        return kJobNoDocument;
    // An RTF file without a page would pass for a conversion.
    if (!SelectsAPage())
        return kJobNoPageInRange;

    std::unique_ptr<IJobRtfDocument> document = m_pStages->CreateRtfDocument(para.m_strXmlPath);
    if (!document)
        return kJobNoDocument;
    if (!document->OpenFile())
        return kJobNoRtfFile;
    // Only the low byte of the job mode is passed: for example, 0x102 gives 2.
    document->SetLayoutMode(static_cast<uint8_t>(para.m_nJobMode & 0xff));
    document->SetSpreadSpacing(false);

    // For example, folder "out" and base name "a" give "out/a.doc" when m_nOutputFormat is
    // nonzero, and "out/a.rtf" when it is 0.
    const char* extension = para.m_nOutputFormat != 0 ? "doc" : "rtf";
    para.OnFileStart(para.m_strSourcePath, StrFormat("%s/%s.%s", para.m_strDestFolder.c_str(),
                                                     para.m_strBaseName.c_str(), extension));

    int32_t result = kJobOk;
    // Pages that are not selected still advance the cursor. A stop ends the loop before the next
    // page, never in the middle of one.
    for (para.m_nCurPage = para.m_nFirstPage; !para.m_bStop && para.m_nCurPage <= para.m_nLastPage;) {
        const int32_t page = para.m_nCurPage;
        if (IsConverted(page)) {
            ReportPageStart();
            if (withGraphics)
                TakeOrPrintPage(page);
            // A page that cannot be read ends the job at once with kJobPageFailed.
            if (!document->ReadPage(page))
                return kJobPageFailed;
            if (withGraphics)
                document->AddPageShapes();
            int32_t flags = 0;
            // A one-page range gets both flags: 1 | 2 = 3.
            if (page == para.m_nFirstPage)
                flags |= IJobRtfDocument::kFirstPageOfRange;
            if (page == para.m_nLastPage)
                flags |= IJobRtfDocument::kLastPageOfRange;
            // Breaking out, rather than returning, still lets the document and the PDF be closed
            // below.
            if (!document->WritePage(flags)) {
                result = kJobPageFailed;
                break;
            }
        }
        ++para.m_nCurPage;
        // The list holds one page's objects at a time.
        if (withGraphics)
            m_pStages->FreeCapturedShapes();
    }

    // Also covers a loop left by break.
    if (withGraphics)
        m_pStages->FreeCapturedShapes();
    // An RTF file that did not get all of its text is no conversion, and is not kept.
    if (!document->Close())
        result = kJobNoRtfFile;
    document.reset();
    ClosePdf();
    return result;
}

int32_t CConvertDoc::ConvertImagesOnly()
{
    CConvertPara& para = *m_pPara;
    // The run covers every page from the first page to the end of the file, whatever last page was
    // set.
    para.m_nLastPage = CountPages();
    m_pStages->FreeCapturedShapes();
    m_pPdfDoc = OpenPdf();
    if (!m_pPdfDoc)
        return kJobNoDocument;
    para.OnFileStart(para.m_strSourcePath, para.m_strDestFolder);

    int32_t result = kJobOk;
    for (para.m_nCurPage = para.m_nFirstPage; !para.m_bStop && para.m_nCurPage <= para.m_nLastPage;) {
        if (IsConverted(para.m_nCurPage)) {
            ReportPageStart();
            // A failing page does not stop the loop. It only sets the status, and result keeps the
            // code of the last converted page.
            result = ExtractPageImages(para.m_nCurPage);
            if (result != kJobOk)
                para.SetStatus("Found problem while filtering graphics for the page.");
        }
        ++para.m_nCurPage;
        m_pStages->FreeCapturedShapes();
    }
    m_pStages->FreeCapturedShapes();
    ClosePdf();
    return result;
}

void CConvertDoc::TakeOrPrintPage(int32_t page)
{
    CPageReports reports;
    // The page's drawing objects are appended to g_shapeList, and its recorded reports reach
    // para's callbacks here on the job's thread.
    if (m_pagesAhead && m_pagesAhead->Take(page, g_shapeList, reports)) {
        reports.ReplayTo(*m_pPara);
        return;
    }
    // Printed here from now on, where the printers ahead may not write as well.
    StopPrintingAhead();
    m_nPageRotation = 0;
    ExtractPageImages(page);
}

bool CConvertDoc::IsConverted(int32_t page) const
{
    // kAllPages overrides the selection.
    return (m_pPara->m_nFlags & CConvertPara::kAllPages) != 0 || IsPageSelected(page);
}

bool CConvertDoc::SelectsAPage() const
{
    // The range is clipped to 1 through the page count. For example, range 0–10 on a 4-page file
    // checks pages 1–4, while range 7–9 checks none, so the job returns kJobNoPageInRange.
    const int32_t first = std::max(m_pPara->m_nFirstPage, 1);
    const int32_t last = std::min(m_pPara->m_nLastPage, m_pPdfDoc->getNumPages());
    for (int32_t page = first; page <= last; ++page)
        if (IsConverted(page))
            return true;
    return false;
}

void CConvertDoc::ReportPageStart()
{
    CConvertPara& para = *m_pPara;
    para.SetStatus(StrFormat("Conversion of <%u> page started.",
                             static_cast<unsigned>(para.m_nCurPage)).c_str());
    // Progress is the share of the range reached, truncated. For example, page 5 of range 3–12
    // gives (5-3+1)*100/10 = 30.
    const double reached = double(para.m_nCurPage - para.m_nFirstPage + 1) * 100.0 /
                           double(para.m_nLastPage - para.m_nFirstPage + 1);
    para.SetProgress(static_cast<int32_t>(reached));
}
