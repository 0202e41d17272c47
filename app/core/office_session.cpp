/*
 * Runs the DOC step's LibreOffice calls for one session. On the first conversion, Prepare makes a
 * private temporary work folder and takes the profile into it. ConvertToDoc then has
 * KeepOneRunning and StartKept bring up a background LibreOffice, runs one "--convert-to" process
 * into "<work>/out", and turns the process result into a DocFailure kind. The background instance
 * counts as ready once LibreOffice's lock mark for the hold document appears. A failed, stopped or
 * stuck conversion ends the kept instance; the destructor ends it too and deletes the work folder.
 */
#include "app/core/office_session.h"

#include "app/core/app_globals.h"
#include "app/core/log.h"
#include "converter/job/folder_tree.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The grace handed to the kept program's Stop where its end need not be immediate; a grace of 0 is
// used where it must end at once.
constexpr std::chrono::seconds kStopGrace{10};
constexpr const char* kHoldName = "hold.rtf";

bool Exists(const std::string& path)
{
    std::error_code ec;
    // symlink_status makes a dangling link count as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

COfficeSession::COfficeSession(std::string soffice, std::chrono::milliseconds timeLimit)
    : m_soffice(std::move(soffice)), m_timeLimit(timeLimit), m_profile(m_soffice)
{
}

COfficeSession::~COfficeSession()
{
    // The kept LibreOffice holds the hold document in the work folder open, so it is ended before
    // the folder is deleted.
    StopKept(kStopGrace);
    if (!m_work.empty())
        DeleteFolderTree(m_work);
}

bool COfficeSession::Prepare()
{
    if (m_prepared)
        return true;
    // A work folder made by an earlier call is reused when Take failed then, so a retry makes no
    // second folder.
    if (m_work.empty()) {
        std::error_code ec;
        // mkdtemp replaces "XXXXXX" in place and makes the folder for its owner only;
        // pattern.data() is writable since C++17.
        std::string pattern = fs::absolute(fs::temp_directory_path(ec) / "rivizeriz-doc-XXXXXX", ec).string();
        if (ec || !::mkdtemp(pattern.data()))
            return false;
        m_work = pattern;
    }
    m_prepared = m_profile.Take(m_work);
    return m_prepared;
}

COfficeSession::Conversion COfficeSession::ConvertToDoc(const std::string& rtf, const WordFormat& format,
                                                      const std::function<bool()>& stopWhen)
{
    using Kind = DocFailure::Kind;
    Conversion conversion;
    if (stopWhen && stopWhen()) {
        conversion.failure.kind = Kind::Stopped;
        return conversion;
    }
    if (!Prepare()) {
        conversion.failure.kind = Kind::NotStarted;
        return conversion;
    }
    // False only when a stop came during the start. A start that failed still returns true, and
    // the conversion below runs in a LibreOffice of its own.
    if (!KeepOneRunning(stopWhen)) {
        conversion.failure.kind = Kind::Stopped;
        return conversion;
    }
    const std::string out = JoinPath(m_work, "out");
    // Clears the output folder, so a document left from an earlier file cannot be taken for this
    // one's.
    DeleteFolderTree(out);
    // Absolute paths: no file name can pass for an option.
    const std::vector<std::string> args = {
        m_soffice,
        "--headless",
        "--norestore",
        "-env:UserInstallation=" + m_profile.Url(),
        "--convert-to",
        format.filter,
        "--outdir",
        out,
        rtf,
    };
    ProcessOptions options;
    options.timeLimit = m_timeLimit;
    options.stopWhen = stopWhen;
    const ProcessResult result = RunProcess(args, options);
    // The file is checked below, because exit status 0 alone does not prove a document was
    // written.
    const std::string produced = JoinPath(out, BaseNameOf(rtf) + "." + format.extension);
    std::error_code ec;
    // The first matching case wins: not started, stopped, timed out, signal, exit status, then no
    // document.
    if (!result.started)
        conversion.failure.kind = Kind::NotStarted;
    else if (result.stopped)
        conversion.failure.kind = Kind::Stopped;
    else if (result.timedOut)
        conversion.failure.kind = Kind::TimedOut;
    else if (result.signal != 0)
        conversion.failure = {Kind::Signal, result.signal};
    else if (result.exitCode != 0)
        conversion.failure = {Kind::ExitStatus, result.exitCode};
    else if (!fs::is_regular_file(fs::symlink_status(produced, ec)))
        conversion.failure.kind = Kind::NoDocument;
    else
        conversion.produced = produced;
    if (conversion.produced.empty()) {
        // The work is done in the kept one: stopped, it is ended at once, not after a grace in
        // which it would go on. Stuck on this file, or broken, it gives way to a fresh one.
        if (result.stopped)
            StopKept(std::chrono::milliseconds(0));
        else if (result.started && (result.timedOut || result.signal != 0 || result.exitCode != 0))
            StopKept(kStopGrace);
        // Whatever it left half-written.
        DeleteFolderTree(out);
    }
    return conversion;
}

bool COfficeSession::KeepOneRunning(const std::function<bool()>& stopWhen)
{
    // Once a start has failed for good, it is not tried again in this session.
    if (m_keptFailed || m_kept.Running())
        return true;
    Start start = StartKept(stopWhen);
    // A profile LibreOffice does not start with is made afresh, once.
    if (start == Start::Failed && m_profile.Remake())
        start = StartKept(stopWhen);
    if (start == Start::Stopped)
        return false;
    if (start == Start::Failed) {
        // Logged once, since later calls return at the check above.
        m_keptFailed = true;
        g_log.Write(CLog::kWarning, "LibreOffice could not be kept running: each file starts its own.");
    }
    return true;
}

COfficeSession::Start COfficeSession::StartKept(const std::function<bool()>& stopWhen)
{
    const std::string hold = JoinPath(m_work, kHoldName);
    // LibreOffice marks the document it has open with this file: the sign that it is ready.
    const std::string openMark = JoinPath(m_work, std::string(".~lock.") + kHoldName + "#");
    // A mark left by one that was killed would make it take the document for someone else's.
    ::unlink(openMark.c_str());
    // The hold file is a minimal RTF, written only when absent and reused across restarts.
    if (!Exists(hold) && !(std::ofstream(hold, std::ios::binary) << "{\\rtf1 }"))
        return Start::Failed;
    const std::vector<std::string> args = {
        m_soffice, "--headless", "--norestore", "--nologo", "-env:UserInstallation=" + m_profile.Url(), hold,
    };
    if (!m_kept.Start(args))
        return Start::Failed;
    // Polls every 20 ms for up to kStartLimit (60 s). The loop also ends when the process exits
    // early, and that counts as a failure.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (m_kept.Running() && std::chrono::steady_clock::now() < deadline) {
        if (Exists(openMark))
            return Start::Ready;
        if (stopWhen && stopWhen()) {
            StopKept(std::chrono::milliseconds(0));
            return Start::Stopped;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A start that ran out of time or died is stopped with the grace; Failed lets KeepOneRunning
    // remake the profile and try once more.
    StopKept(kStopGrace);
    return Start::Failed;
}

void COfficeSession::StopKept(std::chrono::milliseconds grace)
{
    m_kept.Stop(grace);
}
