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

constexpr std::chrono::seconds kStopGrace{10};
constexpr const char* kHoldName = "hold.rtf";

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

COfficeSession::COfficeSession(std::string soffice, std::chrono::milliseconds timeLimit)
    : m_soffice(std::move(soffice)), m_timeLimit(timeLimit), m_profile(m_soffice)
{
}

COfficeSession::~COfficeSession()
{
    StopKept();
    if (!m_work.empty())
        DeleteFolderTree(m_work);
}

bool COfficeSession::Prepare()
{
    if (m_prepared)
        return true;
    if (m_work.empty()) {
        std::error_code ec;
        std::string pattern = fs::absolute(fs::temp_directory_path(ec) / "rivizeriz-doc-XXXXXX", ec).string();
        if (ec || !::mkdtemp(pattern.data()))
            return false;
        m_work = pattern;
    }
    m_prepared = m_profile.Take(m_work);
    return m_prepared;
}

std::string COfficeSession::ConvertToDoc(const std::string& rtf, const WordFormat& format)
{
    if (!Prepare())
        return {};
    KeepOneRunning();
    const std::string out = JoinPath(m_work, "out");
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
    const ProcessResult result = RunProcess(args, options);
    // The kept one may be stuck on this file, or broken: the next file gets a fresh one.
    if (result.timedOut || (result.started && result.exitCode != 0))
        StopKept();
    const std::string produced = JoinPath(out, BaseNameOf(rtf) + "." + format.extension);
    std::error_code ec;
    if (!result.Succeeded() || !fs::is_regular_file(fs::symlink_status(produced, ec)))
        return {};
    return produced;
}

void COfficeSession::KeepOneRunning()
{
    if (m_keptFailed || m_kept.Running())
        return;
    if (StartKept())
        return;
    // A profile LibreOffice does not start with is made afresh, once.
    if (m_profile.Remake() && StartKept())
        return;
    m_keptFailed = true;
    g_log.Write(CLog::kWarning, "LibreOffice could not be kept running: each file starts its own.");
}

bool COfficeSession::StartKept()
{
    const std::string hold = JoinPath(m_work, kHoldName);
    // LibreOffice marks the document it has open with this file: the sign that it is ready.
    const std::string openMark = JoinPath(m_work, std::string(".~lock.") + kHoldName + "#");
    // A mark left by one that was killed would make it take the document for someone else's.
    ::unlink(openMark.c_str());
    if (!Exists(hold) && !(std::ofstream(hold, std::ios::binary) << "{\\rtf1 }"))
        return false;
    const std::vector<std::string> args = {
        m_soffice, "--headless", "--norestore", "--nologo", "-env:UserInstallation=" + m_profile.Url(), hold,
    };
    if (!m_kept.Start(args))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (m_kept.Running() && std::chrono::steady_clock::now() < deadline) {
        if (Exists(openMark))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    StopKept();
    return false;
}

void COfficeSession::StopKept()
{
    m_kept.Stop(kStopGrace);
}
