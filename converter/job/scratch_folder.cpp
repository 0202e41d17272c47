#include "converter/job/scratch_folder.h"

#include "converter/job/folder_tree.h"
#include "platform/paths.h"
#include "platform/program_folders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = kScratchFolderName;
constexpr std::string_view kLockSuffix = ".lock";

std::string LockPathOf(const std::string& folder)
{
    return folder + std::string(kLockSuffix);
}

// The lock file at path, locked by this process; -1 when another process holds it (or, with
// wait, when it cannot be had). A lock file removed by another process between opening and
// locking is opened again, so the lock held is always that of the file of that name. A link at
// the name is never a lock of this program's: it is removed, never followed.
int TakeLock(const std::string& path, bool wait)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == ELOOP) {
            ::unlink(path.c_str());
            continue;
        }
        if (fd < 0)
            return -1;
        if (::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
            return fd;
        ::close(fd);
    }
    return -1;
}

// "tmpd" itself, or "tmpd-" and digits.
bool IsScratchName(std::string_view name)
{
    if (name == kPrefix)
        return true;
    if (!name.starts_with(kPrefix) || name.size() <= kPrefix.size() + 1 || name[kPrefix.size()] != '-')
        return false;
    return name.substr(kPrefix.size() + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

// The process's lock: a second lock of the same file would wait for the first.
int g_lockFd = -1;
int g_lockUsers = 0;

} // namespace

CScratchFolder::~CScratchFolder()
{
    Remove();
}

std::string CScratchFolder::PathOfThisProcess()
{
    return JoinPath(StateFolder(), std::string(kPrefix) + "-" + std::to_string(::getpid()));
}

bool CScratchFolder::Create()
{
    Remove();
    m_path = PathOfThisProcess();
    RemoveLeftoverScratchFolders(FolderOf(m_path));
    // The lock comes before the folder: a folder without a held lock is a leftover.
    if (g_lockUsers++ == 0)
        g_lockFd = TakeLock(LockPathOf(m_path), /*wait=*/true);
    DeleteFolderTree(m_path);
    return ::mkdir(m_path.c_str(), 0700) == 0;
}

void CScratchFolder::Remove()
{
    if (m_path.empty())
        return;
    DeleteFolderTree(m_path);
    if (--g_lockUsers == 0 && g_lockFd >= 0) {
        ::unlink(LockPathOf(m_path).c_str());
        ::close(g_lockFd);
        g_lockFd = -1;
    }
    m_path.clear();
}

void RemoveLeftoverScratchFolders(const std::string& stateFolder)
{
    std::error_code ec;
    const std::string own = fs::path(CScratchFolder::PathOfThisProcess()).filename().string();
    for (fs::directory_iterator it(stateFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == own || !IsScratchName(name) || !it->is_directory(ec) || it->is_symlink(ec))
            continue;
        const std::string folder = it->path().string();
        const int fd = TakeLock(LockPathOf(folder), /*wait=*/false);
        if (fd < 0)
            continue; // its process is still at work
        DeleteFolderTree(folder);
        ::unlink(LockPathOf(folder).c_str());
        ::close(fd);
    }
}
