#include "app/core/rtf2doc.h"

#include "app/core/app_globals.h"
#include "app/core/log.h"
#include "app/core/office_session.h"
#include "platform/process.h"
#include "platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Moves the file to target, replacing it, so that target only ever names the whole file:
// renamed where both lie on one file system, else copied to a hidden file beside target that is
// renamed once complete (a full disk or a kill then leaves nothing under target's name).
bool MoveComplete(const std::string& from, const std::string& target)
{
    std::error_code ec;
    fs::rename(from, target, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return false;
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    CTextFile out;
    bool ok = out.Open(target, CTextFile::Mode::Replace);
    char buffer[1 << 16];
    for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        out.WriteRaw(std::string_view(buffer, n));
        ok = !out.HasError();
    }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (!ok) {
        out.Abandon();
        return false;
    }
    return out.Close();
}

} // namespace

std::chrono::milliseconds CRtf2Doc::DefaultTimeLimit()
{
    const char* value = std::getenv("RIVIZERIZ_DOC_TIME_LIMIT");
    if (!value || !*value)
        return kTimeLimit;
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(value, &end, 10);
    if (*end != '\0' || errno != 0 || seconds <= 0 || seconds > 24 * 3600)
        return kTimeLimit;
    return std::chrono::seconds(seconds);
}

CRtf2Doc::CRtf2Doc(std::function<void(const BoxRequest&)> showBox, std::chrono::milliseconds timeLimit)
    : m_showBox(std::move(showBox)), m_timeLimit(timeLimit)
{
}

CRtf2Doc::~CRtf2Doc() = default;

int32_t CRtf2Doc::Convert(const std::string& rtfPath, const std::string& docPath, const WordFormat& format)
{
    using Kind = DocFailure::Kind;
    m_failure = {};
    const std::string soffice = FindProgram("soffice");
    if (soffice.empty()) {
        if (m_showBox)
            m_showBox({BoxOwner::None, "Please install Microsoft Word first!", "Error", BoxButtons::Ok, BoxIcon::None});
        return Fail({Kind::NotInstalled}, docPath);
    }
    // Another word processor than the one kept running: that one is ended first.
    if (m_office && m_office->Program() != soffice)
        m_office.reset();
    if (!m_office)
        m_office = std::make_unique<COfficeSession>(soffice, m_timeLimit);

    std::error_code ec;
    const fs::path rtf = fs::absolute(rtfPath, ec);
    if (ec)
        return Fail({Kind::NotStarted}, docPath);
    const COfficeSession::Conversion conversion = m_office->ConvertToDoc(rtf.string(), format, m_stopWhen);
    if (conversion.produced.empty())
        return Fail(conversion.failure, docPath);
    const bool placed = MoveComplete(conversion.produced, docPath);
    fs::remove(conversion.produced, ec);
    if (!placed)
        return Fail({Kind::NotPlaced}, docPath);
    return 1;
}

int32_t CRtf2Doc::Fail(DocFailure failure, const std::string& docPath)
{
    m_failure = failure;
    g_log.Write(CLog::kError, "Word document not written: %s: %s", docPath.c_str(), FailureText().c_str());
    return 0;
}
