#include "fuzz/fuzz_targets.h"

#include "converter/job/entry_points.h"
#include "converter/job/job_rtf_document.h"
#include "platform/paths.h"
#include "tests/support/scoped_rtf_job.h"
#include "xml2rtf/base/convert_para.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Pages a pdf2xml input is asked for: enough for pages that refer to each other's fonts,
// few enough that an input costs what its bytes say.
constexpr int32_t kPdf2XmlPages = 8;

std::string WriteInput(const std::string& folder, const char* name, const uint8_t* data, size_t size)
{
    const std::string path = JoinPath(folder, name);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

} // namespace

void RunPdf2XmlInput(const std::string& folder, const uint8_t* data, size_t size)
{
    const std::string xmlPath = WriteInput(folder, "input.xml", data, size);
    // The current job the layout engine reads the RTF path from, for the time of one input.
    ScopedRtfJob job(JoinPath(folder, "input.rtf"));
    std::unique_ptr<IJobRtfDocument> document = CreateJobRtfDocument(xmlPath);
    if (!document || !document->OpenFile())
        return;
    document->SetLayoutMode(0);
    document->SetSpreadSpacing(false);
    for (int32_t page = 1; page <= kPdf2XmlPages; ++page) {
        if (!document->ReadPage(page))
            break;
        document->AddPageShapes();
        int32_t flags = 0;
        if (page == 1)
            flags |= IJobRtfDocument::kFirstPageOfRange;
        if (page == kPdf2XmlPages)
            flags |= IJobRtfDocument::kLastPageOfRange;
        if (!document->WritePage(flags))
            break;
    }
    document->Close();
}

void RunPdfInput(const std::string& folder, const uint8_t* data, size_t size)
{
    const std::string pdfPath = WriteInput(folder, "input.pdf", data, size);
    if (GetPdfPageCount(pdfPath, nullptr) < 0)
        return;
    QuietPara para;
    para.m_strSourcePath = pdfPath;
    para.m_strDestFolder = JoinPath(folder, "out");
    std::error_code ec;
    fs::create_directories(para.m_strDestFolder, ec);
    para.m_strImageDevice = "jpeg";
    para.m_nFlags = CConvertPara::kAllPages;
    para.m_bSkipGhostscript = 1;
    Pdf2Word(para, nullptr);
}
