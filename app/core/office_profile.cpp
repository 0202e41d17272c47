/*
 * Finds, locks, checks and builds the LibreOffice profile folder a conversion runs with. The
 * constructor reads the "<major>.<minor>" version once with VersionOf. Take tries an exclusive,
 * non-blocking flock on "<kept>.lock" and keeps that descriptor open for the object's life. When
 * the lock is held elsewhere, or the kept profile cannot be made sound, Take uses a "profile"
 * folder inside the spare folder instead. IsSound and Remake share SeedItem, so a profile counts
 * as sound only when its settings file holds exactly the item Remake writes.
 */
#include "app/core/office_profile.h"

#include "converter/job/folder_tree.h"
#include "platform/file_bytes.h"
#include "platform/paths.h"
#include "platform/program_folders.h"
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeptName = "office-profile";
// LibreOffice's own file of a profile's settings.
constexpr const char* kSettingsFile = "user/registrymodifications.xcu";

// "7.4": digits, one dot, digits.
bool IsMajorMinor(const std::string& text)
{
    // The first dot found is the separator, and any later dot fails the digit test: "7.4" passes,
    // while "7.4.1", ".4" and "7." do not.
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != dot && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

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

COfficeProfile::COfficeProfile(const std::string& soffice) : m_version(VersionOf(soffice)) {}

COfficeProfile::~COfficeProfile()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

std::string COfficeProfile::VersionOf(const std::string& soffice)
{
    // The bootstrap file lies beside the real program; soffice on PATH is often a link to it.
    std::error_code ec;
    // canonical follows links and fails on a missing file; the version is then empty, and profiles
    // are made without a seed.
    const fs::path program = fs::canonical(soffice, ec);
    if (ec)
        return {};
    // A missing or unreadable bootstraprc reads no lines, so the version is empty.
    std::ifstream in(program.parent_path() / "bootstraprc");
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return of CRLF line endings, which would otherwise end the version
        // text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "ProductKey=LibreOffice 7.4"
        if (line.rfind("ProductKey=", 0) != 0)
            continue;
        // Only the first ProductKey line counts. With no blank in it, rfind gives npos, and npos +
        // 1 wraps to 0, so the whole line is taken and fails IsMajorMinor.
        const std::string version = line.substr(line.rfind(' ') + 1);
        return IsMajorMinor(version) ? version : std::string();
    }
    return {};
}

std::string COfficeProfile::KeptPath()
{
    std::error_code ec;
    return fs::absolute(JoinPath(StateFolder(), kKeptName), ec).string();
}

bool COfficeProfile::Take(const std::string& spareFolder)
{
    const std::string kept = KeptPath();
    // O_NOFOLLOW refuses a link at the lock path, and the file is created for its owner only.
    // LOCK_NB makes a second process go to a spare profile at once instead of waiting.
    const int fd = ::open((kept + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFd = fd;
        m_path = kept;
        // A sound kept profile is reused as it is; only otherwise is it remade. When both fail,
        // the lock is given up before the spare profile is tried.
        if (IsSound() || Remake())
            return true;
        ::close(m_lockFd);
        m_lockFd = -1;
    } else if (fd >= 0) {
        ::close(fd);
    }
    std::error_code ec;
    // The spare profile leaves m_lockFd at -1, so IsKept reports false.
    m_path = fs::absolute(JoinPath(spareFolder, "profile"), ec).string();
    return !ec && Remake();
}

bool COfficeProfile::Remake()
{
    if (m_path.empty())
        return false;
    std::error_code ec;
    // symlink_status keeps a link at the path from being followed: only a real folder has its tree
    // deleted, and anything else is removed alone.
    if (fs::is_directory(fs::symlink_status(m_path, ec)))
        DeleteFolderTree(m_path);
    else
        fs::remove(m_path, ec);
    // Both folders are made for their owner only; mkdir also fails when the parent folder is
    // missing.
    if (::mkdir(m_path.c_str(), 0700) != 0 || ::mkdir(JoinPath(m_path, "user").c_str(), 0700) != 0)
        return false;
    // Without a version there is no seed to write, so the "user" folder stays empty for
    // LibreOffice to fill.
    if (m_version.empty())
        return true;
    CTextFile settings;
    if (!settings.Open(JoinPath(m_path, kSettingsFile), CTextFile::Mode::Replace))
        return false;
    settings.WriteRaw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                      "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n");
    settings.WriteRaw(SeedItem() + "\n</oor:items>\n");
    // A failed write shows up here, so a half-written settings file makes Remake return false.
    return settings.Close();
}

std::string COfficeProfile::Url() const
{
    return FileUrl(m_path);
}

bool COfficeProfile::IsSound() const
{
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(m_path, ec)))
        return false;
    // Without a version there is nothing to check it by; LibreOffice fills what is missing.
    if (m_version.empty())
        return true;
    // LibreOffice writes the item back as it was given whenever it saves its settings; a
    // profile without it (a cut or garbled file, an upgrade) would be slow for good.
    return ReadFileBytes(JoinPath(m_path, kSettingsFile)).value_or("").find(SeedItem()) != std::string::npos;
}

std::string COfficeProfile::SeedItem() const
{
    return "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
           "oor:op=\"fuse\"><value>" +
           m_version + "</value></prop></item>";
}
