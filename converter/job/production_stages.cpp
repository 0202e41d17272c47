/*
 * Gives the conversion job its real stages by forwarding text extraction, RTF document creation
 * and shape freeing to the converter, and by building the per-page PostScript device and picture
 * filter. Each page device omits text and collects shapes, colour spaces and reports into the
 * page's capture. Picture filtering uses one Ghostscript interpreter shared by every job, pointed
 * at the current job's work folder before each use. How many printers run ahead comes from the
 * core count, or from the caller.
 */
#include "converter/job/production_stages.h"

#include "converter/graphics/capturing_ps_device.h"
#include "converter/images/ghostscript_interpreter.h"
#include "converter/images/ps_image_filter.h"
#include "converter/job/convert_doc.h"
#include "converter/job/job_rtf_document.h"
#include "converter/job/page_ps_device.h"
#include "platform/ghostscript.h"
#include "platform/process.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/shapes/shape_list.h"

#include <algorithm>
#include <thread>

namespace {

// Printing a page costs about three times its text extraction and its layout together, so a
// few printers keep the layout fed; the other cores rasterise the pictures.
constexpr int kMostPrinters = 4;

class CProductionJobStages final : public IJobStages {
public:
    explicit CProductionJobStages(int printers) : m_nPrinters(printers) {}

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
                                                  CIccColorSpaceCarry& colorSpaces,
                                                  const CPageCapture& capture) override
    {
        // Returns null when the PostScript file cannot be opened, so the caller gets no device at
        // all rather than one writing nowhere.
        auto device = CreatePagePsDevice<CCapturingPsDevice>(psPath, doc, page, paperWidth, paperHeight);
        if (!device->IsFileOpen())
            return nullptr;
        device->SetOmitText(true);
        device->CarryColorSpaces(&colorSpaces);
        device->SetShapeList(capture.shapes);
        if (capture.reports)
            device->SetReports(capture.reports);
        return device;
    }

    int32_t FilterPageImages(CConvertDoc& job, const std::string& psPath, int32_t page,
                             const std::string& device, const CPageCapture& capture) override
    {
        auto filter = std::make_shared<CPsImageFilter>(psPath, page, device);
        filter->SetShapeList(capture.shapes);
        if (capture.reports)
            filter->SetReports(capture.reports);
        filter->SetRasterCache(&job.PictureRasters());
        filter->SetFileState(&job.PictureFileState());
        CGhostscriptInterpreter& ghostscript = SharedGhostscriptInterpreter();
        ghostscript.SetFolder(job.m_strWorkFolder);
        filter->SetGhostscriptInterpreter(&ghostscript);
        // Without a completion slot the filter runs to the end here. With one, RunAhead starts it,
        // and the stored lambda owns a share of the filter, keeping it alive until the caller
        // invokes Finish.
        if (!capture.completion)
            return filter->Run(0);
        const int32_t result = filter->RunAhead(0);
        *capture.completion = [filter] { filter->Finish(); };
        return result;
    }

    int PrintersAhead() const override { return m_nPrinters; }

    // Ghostscript takes longer to start than most pictures to rasterise.
    void PreparePictures(CConvertDoc& job) override
    {
        // Skipped without parameters, when Ghostscript is switched off, or when no program is
        // found, so later filtering starts the interpreter itself.
        if (!job.m_pPara || job.m_pPara->m_bSkipGhostscript)
            return;
        const std::string program = FindProgram(GhostscriptProgram());
        if (program.empty())
            return;
        CGhostscriptInterpreter& ghostscript = SharedGhostscriptInterpreter();
        ghostscript.SetFolder(job.m_strWorkFolder);
        ghostscript.Prepare(program, job.m_pPara->m_strImageDevice);
    }

private:
    int m_nPrinters;
};

int PrintersForThisMachine()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Half the cores minus one, kept within 1 to kMostPrinters: 8 cores give 3, 16 give 7 and then
    // 4, while 2 cores or an unknown count of 0 give 1.
    return std::clamp(cores / 2 - 1, 1, kMostPrinters);
}

} // namespace

IJobStages& ProductionJobStages()
{
    // Built once on first call, so the core count is read only then.
    static CProductionJobStages stages(PrintersForThisMachine());
    return stages;
}

std::unique_ptr<IJobStages> MakeProductionJobStages(int printersAhead)
{
    // A separate instance per call, unlike the shared one above.
    return std::make_unique<CProductionJobStages>(printersAhead);
}
