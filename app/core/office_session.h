#pragma once
#include "app/core/doc_failure.h"
#include "app/core/office_profile.h"
#include "app/core/word_format.h"
#include "platform/background_program.h"

#include <chrono>
#include <functional>
#include <string>

// LibreOffice for one run of the DOC step: the profile, a work folder for its output, and one
// LibreOffice kept running in the background for the whole run. Each file is still converted by
// its own "soffice --convert-to" call, but that call finds the kept LibreOffice on the same
// profile and hands its work over, so only the first file of a run pays for the start.
// Where the kept one cannot be started, each call starts a LibreOffice of its own, as
// LibreOffice does by itself. The kept LibreOffice holds a small document of its own open, for
// without a document it would end after the first conversion handed to it.
class COfficeSession {
public:
    COfficeSession(std::string soffice, std::chrono::milliseconds timeLimit);
    // Ends the kept LibreOffice and removes the work folder.
    ~COfficeSession();
    COfficeSession(const COfficeSession&) = delete;
    COfficeSession& operator=(const COfficeSession&) = delete;

    struct Conversion {
        // The Word document in the work folder; empty when there is none, and then why.
        std::string produced;
        DocFailure failure;
    };

    // Saves the RTF file (an absolute path) as a Word document in the work folder. stopWhen,
    // asked often while LibreOffice works, ends that work at once: the kept LibreOffice too,
    // for that is where the work is done; the next file starts one again.
    Conversion ConvertToDoc(const std::string& rtf, const WordFormat& format = kWordDoc,
                           const std::function<bool()>& stopWhen = {});

    const std::string& Program() const { return m_soffice; }

    // How long a start of the kept LibreOffice may take until its document is open.
    static constexpr std::chrono::seconds kStartLimit{60};

private:
    bool Prepare();
    // False when stopWhen asked to stop meanwhile.
    bool KeepOneRunning(const std::function<bool()>& stopWhen);
    enum class Start { Ready, Failed, Stopped };
    Start StartKept(const std::function<bool()>& stopWhen);
    void StopKept(std::chrono::milliseconds grace);

    std::string m_soffice;
    std::chrono::milliseconds m_timeLimit;
    std::string m_work;
    COfficeProfile m_profile;
    bool m_prepared = false;
    // Set once a start failed even with a profile made afresh: the run goes on without.
    bool m_keptFailed = false;
    CBackgroundProgram m_kept;
};
