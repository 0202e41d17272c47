/*
 * Fakes the stages a conversion job calls, so tests can check the order of a job's calls without
 * extracting text or drawing pages. FakeStages appends one line per call to a log the test owns,
 * and takes its answers from public fields: whether a document is built, opened and closed, which
 * page fails to read or write, and optional hooks run during text extraction, reading and image
 * filtering. FakeRtfDocument keeps a reference to the FakeStages that made it and writes into the
 * same log, so the stages must outlive every document they return.
 */
#pragma once
// Stages that write what the job asks of them into the test's log, in the log's own words.
#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "platform/paths.h"
#include "xml2rtf/base/convert_para.h"

#include <PSOutputDev.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace jobtest {

// Declared ahead because FakeRtfDocument keeps a reference to it; the document's methods are
// defined only once FakeStages is complete.
struct FakeStages;

class FakeRtfDocument final : public IJobRtfDocument {
public:
    explicit FakeRtfDocument(FakeStages& stages) : m_stages(stages) {}
    ~FakeRtfDocument() override;
    bool OpenFile() override;
    void SetLayoutMode(uint8_t mode) override;
    void SetSpreadSpacing(bool spread) override;
    bool ReadPage(int32_t page) override;
    bool AddPageShapes() override;
    bool WritePage(int32_t flags) override;
    bool Close() override;

private:
    FakeStages& m_stages;
};

struct FakeStages final : IJobStages {
    explicit FakeStages(std::vector<std::string>& log) : m_log(log) {}

    // Logs the page range and type, sets the status, runs the test's hook with the job, then may
    // overwrite the job's last page.
    int32_t ExtractText(CConvertDoc& job, int32_t first, int32_t last, const char* type) override
    {
        m_log.push_back("text " + std::to_string(first) + ".." + std::to_string(last) + " " + type);
        job.m_pPara->SetStatus("Reading text content from pdf started.");
        if (m_onText)
            m_onText(job);
        if (m_pageCount >= 0)
            job.m_pPara->m_nLastPage = m_pageCount;
        return 0;
    }
    std::unique_ptr<IJobRtfDocument> CreateRtfDocument(const std::string& xmlPath) override
    {
        m_log.push_back("document " + FileNameOf(xmlPath));
        // With m_buildDocument false the job is handed null instead of a document.
        if (!m_buildDocument)
            return nullptr;
        return std::make_unique<FakeRtfDocument>(*this);
    }
    void FreeCapturedShapes() override { m_log.push_back("free shapes"); }
    std::unique_ptr<PSOutputDev> CreatePageDevice(const std::string& psPath, PDFDoc& doc, int32_t page,
                                                  int paperWidth, int paperHeight, CIccColorSpaceCarry&,
                                                  const CPageCapture&) override
    {
        m_log.push_back("device " + std::to_string(page) + " " + std::to_string(paperWidth) + "x" +
                        std::to_string(paperHeight));
        // Without m_makeDevice no device is made and the caller gets null.
        return m_makeDevice ? m_makeDevice(psPath, doc, page, paperWidth, paperHeight) : nullptr;
    }
    int32_t FilterPageImages(CConvertDoc&, const std::string& psPath, int32_t page,
                             const std::string& device, const CPageCapture&) override
    {
        m_log.push_back("filter " + std::to_string(page) + " " + FileNameOf(psPath) + " " + device);
        if (m_onFilter)
            m_onFilter(psPath);
        return 0;
    }

    std::vector<std::string>& m_log;
    // What the fake text extraction sets as the last page; below 0 leaves it.
    int32_t m_pageCount = -1;
    bool m_buildDocument = true;
    bool m_openFile = true;
    bool m_closeFile = true;
    // ReadPage fails only for the page equal to m_failReadAt; WritePage fails only while the job's
    // current page, read from CurrentJobPara rather than its flags argument, equals m_failWriteAt.
    int32_t m_failReadAt = 0;
    int32_t m_failWriteAt = 0;
    std::function<void(CConvertDoc&)> m_onText;
    std::function<void(int32_t)> m_onRead;
    std::function<void(const std::string&)> m_onFilter;
    std::function<std::unique_ptr<PSOutputDev>(const std::string&, PDFDoc&, int32_t, int, int)> m_makeDevice;
};

// Destruction is logged, so tests can see when the job lets go of the document relative to its
// other calls.
inline FakeRtfDocument::~FakeRtfDocument() { m_stages.m_log.push_back("destroy document"); }
inline bool FakeRtfDocument::OpenFile()
{
    m_stages.m_log.push_back("open file");
    return m_stages.m_openFile;
}
inline void FakeRtfDocument::SetLayoutMode(uint8_t mode)
{
    m_stages.m_log.push_back("layout " + std::to_string(mode));
}
inline void FakeRtfDocument::SetSpreadSpacing(bool spread)
{
    m_stages.m_log.push_back(std::string("spread ") + (spread ? "1" : "0"));
}
inline bool FakeRtfDocument::ReadPage(int32_t page)
{
    m_stages.m_log.push_back("read " + std::to_string(page));
    if (m_stages.m_onRead)
        m_stages.m_onRead(page);
    return page != m_stages.m_failReadAt;
}
inline bool FakeRtfDocument::AddPageShapes()
{
    m_stages.m_log.push_back("add shapes");
    return true;
}
inline bool FakeRtfDocument::WritePage(int32_t flags)
{
    m_stages.m_log.push_back("write flags " + std::to_string(flags));
    return CurrentJobPara()->m_nCurPage != m_stages.m_failWriteAt;
}

// Close writes nothing to the log and only returns m_closeFile.
inline bool FakeRtfDocument::Close()
{
    return m_stages.m_closeFile;
}

} // namespace jobtest
