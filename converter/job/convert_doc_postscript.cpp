#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"

#include <PDFDoc.h>
#include <PSOutputDev.h>

int32_t CConvertDoc::ExtractPageImages(int32_t page)
{
    const std::string psPath = StrFormat("%s/%s.ps", m_strWorkFolder.c_str(), m_strJobName.c_str());
    // A page the document does not have gets no drawing objects, like a device that is not ok.
    if (HasPage(page)) {
        const int paperWidth = static_cast<int>(m_pPdfDoc->getPageMediaWidth(page));
        const int paperHeight = static_cast<int>(m_pPdfDoc->getPageMediaHeight(page));
        std::unique_ptr<PSOutputDev> device =
            m_pStages->CreatePageDevice(psPath, *m_pPdfDoc, page, paperWidth, paperHeight, m_pageColorSpaces);
        if (device && device->isOk())
            m_pPdfDoc->displayPage(device.get(), page, 72 * m_dScale, 72 * 1.5, 0,
                                   /*useMediaBox=*/false, /*crop=*/true, /*printing=*/false);
        // Destroying the device completes and closes the PostScript file.
    }
    FilterPageImages(psPath, page, m_pPara->m_strImageDevice);
    return 0;
}

int32_t CConvertDoc::FilterPageImages(const std::string& psPath, int32_t page, const std::string& device)
{
    return m_pStages->FilterPageImages(*this, psPath, page, device);
}

bool CConvertDoc::HasPage(int32_t page) const
{
    return m_pPdfDoc && m_pPdfDoc->isOk() && page >= 1 && page <= m_pPdfDoc->getNumPages();
}
