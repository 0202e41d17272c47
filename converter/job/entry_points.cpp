#include "converter/job/entry_points.h"

#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "converter/job/production_stages.h"
#include "xml2rtf/base/convert_para.h"

#include <GlobalParams.h>

int32_t Pdf2Word(CConvertPara& para, const char* password)
{
    return RunPdf2Word(para, password, ProductionJobStages());
}

namespace {

// The job's loops by job mode, after its text step where they need one. The text step's own
// result is not needed: a PDF that does not open fails the loop too, and so does a scratch
// folder that did not take its text.
int32_t RunJobMode(CConvertDoc& job, CConvertPara& para, IJobStages& stages)
{
    switch (para.m_nJobMode) {
    case 0:
    case 1:
        // The pages are printed meanwhile, where the stages allow.
        stages.PreparePictures(job);
        job.StartPrintingAhead();
        stages.ExtractText(job, para.m_nFirstPage, para.m_nLastPage, "jpeg");
        job.ReprintIfContentCut();
        return job.ConvertPages();
    case 2:
    case 3:
        stages.ExtractText(job, para.m_nFirstPage, para.m_nLastPage, "jpeg");
        return job.ConvertTextOnly();
    case 4:
        return job.ConvertImagesOnly();
    default:
        return kJobOk;
    }
}

} // namespace

int32_t RunPdf2Word(CConvertPara& para, const char* password, IJobStages& stages)
{
    CConvertDoc job(para, password, stages);
    // Every file starts from fresh settings of the PDF core.
    globalParams.reset();
    globalParams = std::make_unique<GlobalParams>();

    // Nothing is begun in a scratch folder that could not be made or take the copy of the PDF.
    const int32_t result = job.ScratchWritten() ? RunJobMode(job, para, stages) : kJobScratchNotWritten;

    // A loop that failed leaves its document open, and the printers ahead theirs; they must go
    // before the settings they use.
    job.StopPrintingAhead();
    job.ClosePdf();
    globalParams.reset();
    return result;
}

int32_t GetPdfPageCount(const std::string& path, const char* password)
{
    CConvertDoc probe(path, password);
    if (!globalParams)
        globalParams = std::make_unique<GlobalParams>();
    const int32_t pages = probe.CountPages();
    probe.ClosePdf();
    globalParams.reset();
    return pages;
}
