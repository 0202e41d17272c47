#include "converter/graphics/capturing_ps_device.h"
#include "converter/images/ps_numbers.h"
#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "platform/format.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/shapes/shape_list.h"

#include <PDFDoc.h>
#include <PSOutputDev.h>

int32_t CConvertDoc::ExtractPageImages(int32_t page)
{
    const std::string psPath = StrFormat("%s/%s.ps", m_strWorkFolder.c_str(), m_strJobName.c_str());
    // A page the document does not have gets no drawing objects, like a device that is not ok.
    if (HasPage(page)) {
        PrintPage(*m_pPdfDoc, page, psPath, m_pageColorSpaces, {&g_shapeList}, m_dScale);
        return 0;
    }
    FilterPageImages(psPath, page, m_pPara->m_strImageDevice);
    return 0;
}

void CConvertDoc::PrintPage(PDFDoc& doc, int32_t page, const std::string& psPath, CIccColorSpaceCarry& colorSpaces,
                            const CPageCapture& capture, double scale)
{
    // In whole points; a damaged media box may be wider than an int holds.
    const int paperWidth = psimage::TruncateToInt(doc.getPageMediaWidth(page));
    const int paperHeight = psimage::TruncateToInt(doc.getPageMediaHeight(page));
    {
        std::unique_ptr<PSOutputDev> device =
            m_pStages->CreatePageDevice(psPath, doc, page, paperWidth, paperHeight, colorSpaces, capture);
        // The capturing device stops a page that would draw without end.
        auto* capturing = dynamic_cast<CCapturingPsDevice*>(device.get());
        if (device && device->isOk())
            doc.displayPage(device.get(), page, 72 * scale, 72 * 1.5, 0,
                            /*useMediaBox=*/false, /*crop=*/true, /*printing=*/false,
                            capturing ? &CCapturingPsDevice::StopsDrawing : nullptr, capturing);
        // Destroying the device completes and closes the PostScript file.
    }
    m_pStages->FilterPageImages(*this, psPath, page, m_pPara->m_strImageDevice, capture);
}

int32_t CConvertDoc::FilterPageImages(const std::string& psPath, int32_t page, const std::string& device)
{
    return m_pStages->FilterPageImages(*this, psPath, page, device, {&g_shapeList});
}

bool CConvertDoc::HasPage(int32_t page) const
{
    return m_pPdfDoc && m_pPdfDoc->isOk() && page >= 1 && page <= m_pPdfDoc->getNumPages();
}
