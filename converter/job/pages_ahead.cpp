#include "converter/job/pages_ahead.h"

#include "converter/job/convert_doc.h"
#include "converter/job/job_stages.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "xml2rtf/base/convert_para.h"
#include "xml2rtf/shapes/line.h"
#include "xml2rtf/shapes/shape_list.h"

#include <PDFDoc.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Pages printed and not yet taken may hold this much of drawing objects; beyond it, only the
// page the job waits for is printed. A page holds its records only, its pictures being files.
constexpr size_t kMostBytesWaiting = 64u << 20;

// What the page's drawing objects hold, near enough: their paths' texts and a little each.
size_t BytesOf(const std::vector<CRtfShpObject*>& shapes)
{
    size_t bytes = 0;
    for (const CRtfShpObject* shape : shapes) {
        bytes += 256;
        if (shape->m_nType == CRtfShpObject::kPath)
            bytes += static_cast<const CRtfLine*>(shape)->m_strPath.size();
    }
    return bytes;
}

} // namespace

CPagesAhead::CPagesAhead(CConvertDoc& job, std::vector<int32_t> pages, PdfFileFindings findings, int printers,
                         int ahead)
    : m_job(job), m_findings(std::move(findings)), m_dScale(job.m_dScale),
      m_nAhead(static_cast<size_t>(std::max(ahead, 1)))
{
    m_pages.resize(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        m_pages[i].number = pages[i];
        m_pages[i].reports.Record();
    }
    const int threads = std::clamp(printers, 1, static_cast<int>(std::max<size_t>(pages.size(), 1)));
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this, i] { Print(i); });
}

CPagesAhead::~CPagesAhead()
{
    Stop();
}

void CPagesAhead::Print(int printer)
{
    // A folder of its own for each printer: the page PostScript and the pages' picture folders.
    const std::string folder = JoinPath(m_job.m_strWorkFolder, StrFormat("printer%d", printer + 1));
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    const std::string psPath = StrFormat("%s/%s.ps", folder.c_str(), m_job.m_strJobName.c_str());

    std::unique_ptr<PDFDoc> doc;
    bool usable = true;
    try {
        PdfFileFindings findings = m_findings;
        doc = m_job.OpenPdfWith(findings);
    } catch (...) {
        usable = false;
    }
    usable = usable && doc && doc->isOk();
    CIccColorSpaceCarry colorSpaces;
    while (Page* page = NextPage()) {
        // The job tests the flag before each page as well: the page is not wanted.
        if (!usable || m_job.m_pPara->m_bStop) {
            Finish(*page, State::NotPrinted);
            continue;
        }
        // Out of memory here is the job's own thread's to meet, as it prints the page itself.
        try {
            m_job.PrintPage(*doc, page->number, psPath, colorSpaces,
                            {&page->shapes, &page->reports, &page->completion}, m_dScale);
            Finish(*page, State::Printed);
        } catch (...) {
            usable = false;
            Finish(*page, State::NotPrinted);
        }
    }
    colorSpaces.Clear();
}

CPagesAhead::Page* CPagesAhead::NextPage()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] {
        return m_bStopping || m_nNext >= m_pages.size() || m_nNext == m_nTaken ||
               (m_nNext < m_nTaken + m_nAhead && m_nBytesWaiting < kMostBytesWaiting);
    });
    if (m_bStopping || m_nNext >= m_pages.size())
        return nullptr;
    Page& page = m_pages[m_nNext++];
    page.state = State::Printing;
    return &page;
}

void CPagesAhead::Finish(Page& page, State state)
{
    const size_t bytes = BytesOf(page.shapes);
    std::lock_guard lock(m_mutex);
    page.state = state;
    page.bytes = bytes;
    m_nBytesWaiting += bytes;
    m_changed.notify_all();
}

bool CPagesAhead::Take(int32_t number, std::vector<CRtfShpObject*>& shapes, CPageReports& reports)
{
    std::unique_lock lock(m_mutex);
    while (m_nTaken < m_pages.size() && m_pages[m_nTaken].number < number)
        ++m_nTaken;
    if (m_nTaken >= m_pages.size() || m_pages[m_nTaken].number != number)
        return false;
    Page& page = m_pages[m_nTaken];
    // The pages after this one may be printed now.
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return page.state == State::Printed || page.state == State::NotPrinted; });
    if (page.state == State::NotPrinted)
        return false;
    // No printer touches a printed page again.
    lock.unlock();
    Complete(page);
    lock.lock();
    shapes.insert(shapes.end(), page.shapes.begin(), page.shapes.end());
    page.shapes.clear();
    reports = std::move(page.reports);
    page.state = State::Taken;
    m_nBytesWaiting -= page.bytes;
    ++m_nTaken;
    m_changed.notify_all();
    return true;
}

void CPagesAhead::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_bStopping = true;
        m_changed.notify_all();
    }
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    // Their pictures may still be with Ghostscript, which must be done with them first.
    for (Page& page : m_pages) {
        Complete(page);
        FreeShapes(page.shapes);
    }
}

void CPagesAhead::Complete(Page& page)
{
    if (page.completion) {
        page.completion();
        page.completion = nullptr;
    }
}
