#pragma once
#include "converter/graphics/icc_color_space_carry.h"
#include "converter/graphics/page_reports.h"
#include "converter/pdf/pdf_open.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CConvertDoc;
class CRtfShpObject;

// Prints the job's pages into page PostScript and has their pictures rasterised ahead of the
// page the job lays out, on threads of their own. Each thread opens the PDF for itself and
// prints the next page not yet taken, into a page PostScript of its own, and goes on to the next
// while the page's last pictures are still being rasterised; the pages' drawing objects and
// reports wait, each page's apart, until the job takes them in its own order and completes their
// last pictures. The job's callbacks are never called from these threads: the reports are
// replayed by the job.
//
// A page is printed as the job would print it in its turn, so what comes of it is the same; only
// the stop flag may come in later than the job would have seen it, as if Stop had been pressed
// a little later.
class CPagesAhead {
public:
    // pages: the pages the job will lay out, in order. findings: what opening the PDF found, to
    // be applied by each thread's opening. At most `ahead` pages are printed and not yet taken,
    // and no more than a few tens of megabytes of drawing objects wait.
    CPagesAhead(CConvertDoc& job, std::vector<int32_t> pages, PdfFileFindings findings, int printers, int ahead);
    // Stop.
    ~CPagesAhead();
    CPagesAhead(const CPagesAhead&) = delete;
    CPagesAhead& operator=(const CPagesAhead&) = delete;

    // Waits for the page, then moves its drawing objects into shapes (empty until then) and its
    // reports into reports. False when the page was not printed ahead: it was not planned, a
    // thread could not open the PDF, or the stop flag was set first. Pages are taken in order.
    bool Take(int32_t page, std::vector<CRtfShpObject*>& shapes, CPageReports& reports);
    // Ends the printing: waits for the pages being printed and frees the pages not taken.
    void Stop();
    // What the threads' openings applied.
    const PdfFileFindings& Findings() const { return m_findings; }

private:
    enum class State { Waiting, Printing, Printed, NotPrinted, Taken };
    struct Page {
        int32_t number = 0;
        State state = State::Waiting;
        std::vector<CRtfShpObject*> shapes;
        CPageReports reports;
        // Completes the records of the pictures still being rasterised when the printer moved on.
        std::function<void()> completion;
        // What its drawing objects hold, about.
        size_t bytes = 0;
    };
    // The page's last pictures, done.
    static void Complete(Page& page);

    void Print(int printer);
    // The next page to print, or none when the printing ends.
    Page* NextPage();
    void Finish(Page& page, State state);

    CConvertDoc& m_job;
    const PdfFileFindings m_findings;
    // The job's scale as the printing starts (the text step sets it to the same again).
    const double m_dScale;
    const size_t m_nAhead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Page> m_pages;
    // The first page not yet handed to a printer, and the first not yet taken.
    size_t m_nNext = 0;
    size_t m_nTaken = 0;
    // What the pages printed and not yet taken hold.
    size_t m_nBytesWaiting = 0;
    bool m_bStopping = false;
    std::vector<std::thread> m_threads;
};
