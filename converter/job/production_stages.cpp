#include "converter/job/production_stages.h"

#include "converter/graphics/capturing_ps_device.h"
#include "converter/images/ghostscript_interpreter.h"
#include "converter/images/ps_image_filter.h"
#include "converter/job/convert_doc.h"
#include "converter/job/job_rtf_document.h"
#include "converter/job/page_ps_device.h"
#include "xml2rtf/shapes/shape_list.h"

namespace {

class CProductionJobStages final : public IJobStages {
public:
    int32_t ExtractText(CConvertDoc& job, int32_t firstPage, int32_t lastPage, const char* imageType) override
    {
        return job.ExtractText(firstPage, lastPage, imageType);
    }

    std::unique_ptr<IJobRtfDocument> CreateRtfDocument(const std::string& xmlPath) override
    {
        return CreateJobRtfDocument(xmlPath);
    }

    void FreeCapturedShapes() override { ::FreeCapturedShapes(); }

    std::unique_ptr<PSOutputDev> CreatePageDevice(const std::string& psPath, PDFDoc& doc,
                                                  int32_t page, int paperWidth, int paperHeight,
                                                  CIccColorSpaceCarry& colorSpaces) override
    {
        auto device = CreatePagePsDevice<CCapturingPsDevice>(psPath, doc, page, paperWidth, paperHeight);
        if (!device->IsFileOpen())
            return nullptr;
        device->SetOmitText(true);
        device->CarryColorSpaces(&colorSpaces);
        return device;
    }

    int32_t FilterPageImages(CConvertDoc& job, const std::string& psPath, int32_t page,
                             const std::string& device) override
    {
        CPsImageFilter filter(psPath, page, device);
        filter.SetShapeList(&g_shapeList);
        filter.SetRasterCache(&job.PictureRasters());
        filter.SetFileState(&job.PictureFileState());
        CGhostscriptInterpreter& ghostscript = SharedGhostscriptInterpreter();
        ghostscript.SetFolder(job.m_strWorkFolder);
        filter.SetGhostscriptInterpreter(&ghostscript);
        return filter.Run(0);
    }
};

} // namespace

IJobStages& ProductionJobStages()
{
    static CProductionJobStages stages;
    return stages;
}
