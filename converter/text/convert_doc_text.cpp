// The job's text step: every page of the PDF into the pdf2xml file of the scratch folder.
#include <PDFDoc.h>

#include "converter/job/convert_doc.h"
#include "converter/pdf/error_watch.h"
#include "converter/text/pdf2xml_writer.h"
#include "converter/text/xml_settings.h"
#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"

int32_t CConvertDoc::ExtractText(int32_t /*firstPage*/, int32_t /*lastPage*/, const char* imageType)
{
    if (CConvertPara* para = CurrentJobPara())
        para->SetStatus("Reading text content from pdf started.");
    // Every page is extracted whatever the selection; the page loop tells a failure: no PDF
    // that opens, or a scratch folder that did not take the pdf2xml file.
    WritePdf2Xml(imageType);
    return 0;
}

int32_t CConvertDoc::WritePdf2Xml(const char* imageType)
{
    const int pages = RenderText(StrFormat("%s/%s", m_strWorkFolder.c_str(), m_strJobName.c_str()), imageType);
    if (pages == kTextNotOpened)
        return kJobNoDocument;
    if (pages == kTextNotWritten) {
        m_bScratchWritten = false;
        return kJobScratchNotWritten;
    }
    if (pages >= 0 && m_pPara)
        m_pPara->m_nLastPage = pages;
    return kJobOk;
}

int CConvertDoc::RenderText(const std::string& fileBase, const char* imageType)
{
    PrepareTextExtraction(imageType ? imageType : "");
    m_pPdfDoc = OpenPdf();
    if (!m_pPdfDoc || !m_pPdfDoc->isOk()) {
        ClosePdf();
        return kTextNotOpened;
    }
    CPdfErrorWatch watch;
    int pages = RenderPdf2Xml(*m_pPdfDoc, fileBase);
    // Content that runs otherwise under the converter's rules is changed: written again.
    if (pages >= 0 && FindMalformedContents(*m_pPdfDoc, m_fileFindings, watch.SawSyntaxError())) {
        m_pPdfDoc = OpenPdf();
        if (m_pPdfDoc && m_pPdfDoc->isOk())
            pages = RenderPdf2Xml(*m_pPdfDoc, fileBase);
    }
    if (pages >= 0)
        m_dScale = g_xmlScale;
    // The page loop opens the document again for itself.
    ClosePdf();
    return pages >= 0 ? pages : kTextNotWritten;
}
