#pragma once
#include "app/core/doc_failure.h"
#include "app/core/message_box.h"
#include "app/core/word_format.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class COfficeSession;

// The DOC step: the word processor opens the RTF file read-only and saves it as a Word
// document under the DOC path. Here that is headless LibreOffice with a time limit: one kept
// running for the life of the object (a run), on a profile kept in the state folder.
class CRtf2Doc {
public:
    // showBox shows the message when the word processor is missing.
    explicit CRtf2Doc(std::function<void(const BoxRequest&)> showBox,
                      std::chrono::milliseconds timeLimit = DefaultTimeLimit());
    // Ends the LibreOffice kept for the run.
    virtual ~CRtf2Doc();
    CRtf2Doc(const CRtf2Doc&) = delete;
    CRtf2Doc& operator=(const CRtf2Doc&) = delete;

    // Asked often, on the thread that converts, while LibreOffice works: true ends its work on
    // the file at once (its processes, not only the wait for them), and Convert fails as
    // stopped.
    void StopWhen(std::function<bool()> stopRequested) { m_stopWhen = std::move(stopRequested); }

    // 1 when the DOC file was written; 0 when the word processor is missing (after the
    // message) or its run failed (written to the log; Failure() tells why). The DOC file
    // appears under its name only complete; a failure leaves no file there.
    int32_t Convert(const std::string& rtfPath, const std::string& docPath, const WordFormat& format = kWordDoc);

    // Why the last Convert wrote no Word document (kind None after one that did).
    const DocFailure& Failure() const { return m_failure; }
    // The same as the run tells it, e.g. "LibreOffice did not finish within 180 s".
    std::string FailureText() const { return m_failure.Text(m_timeLimit); }

    static constexpr std::chrono::seconds kTimeLimit{180};
    // kTimeLimit, or the seconds RIVIZERIZ_DOC_TIME_LIMIT names (a whole number above 0), for a
    // machine where LibreOffice takes longer.
    static std::chrono::milliseconds DefaultTimeLimit();

private:
    int32_t Fail(DocFailure failure, const std::string& docPath);

    std::function<void(const BoxRequest&)> m_showBox;
    std::chrono::milliseconds m_timeLimit;
    std::function<bool()> m_stopWhen;
    DocFailure m_failure;
    std::unique_ptr<COfficeSession> m_office;
};
