#include "app/core/rtf2doc.h"

#include "app/core/app_globals.h"
#include "app/core/log.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file URL of an absolute path, every byte but the unreserved ones and "/" escaped.
std::string FileUrl(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// A fresh folder for one run's profile and output, removed with everything in it.
class WorkFolder {
public:
    WorkFolder()
    {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "rivizeriz-doc-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~WorkFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Moves the file over target, replacing it; across file systems by a copy.
bool MoveOver(const fs::path& from, const fs::path& target)
{
    std::error_code ec;
    fs::rename(from, target, ec);
    if (!ec)
        return true;
    return fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
}

} // namespace

CRtf2Doc::CRtf2Doc(std::function<void(const BoxRequest&)> showBox) : m_showBox(std::move(showBox)) {}

int32_t CRtf2Doc::Convert(const std::string& rtfPath, const std::string& docPath)
{
    const std::string soffice = FindProgram("soffice");
    if (soffice.empty()) {
        if (m_showBox)
            m_showBox({BoxOwner::None, "Please install Microsoft Word first!", "Error", BoxButtons::Ok, BoxIcon::None});
        return 0;
    }

    WorkFolder work;
    std::error_code ec;
    const fs::path rtf = fs::absolute(rtfPath, ec);
    bool done = false;
    if (!work.Path().empty() && !ec) {
        const std::string outFolder = JoinPath(work.Path(), "out");
        // Absolute paths: no file name can pass for an option.
        const std::vector<std::string> args = {
            soffice,
            "--headless",
            "--norestore",
            "-env:UserInstallation=" + FileUrl(JoinPath(work.Path(), "profile")),
            "--convert-to",
            "doc:MS Word 97",
            "--outdir",
            outFolder,
            rtf.string(),
        };
        ProcessOptions options;
        options.timeLimit = kTimeLimit;
        const ProcessResult result = RunProcess(args, options);
        const fs::path produced = fs::path(outFolder) / (BaseNameOf(rtf.string()) + ".doc");
        done = result.Succeeded() && fs::is_regular_file(produced, ec) && MoveOver(produced, docPath);
    }
    if (!done) {
        g_log.Write(CLog::kError, "Word document not written: %s", docPath.c_str());
        return 0;
    }
    return 1;
}
