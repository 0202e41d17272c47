#include "platform/partial_file.h"

#include "platform/paths.h"

#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string_view>

namespace {

constexpr std::string_view kPartialMark = ".partial-";

// The process id in a partial file's name, or 0 when the name is not one.
pid_t PartialFileOwner(std::string_view name)
{
    const size_t mark = name.rfind(kPartialMark);
    if (name.empty() || name[0] != '.' || mark == std::string_view::npos || mark < 2)
        return 0;
    const std::string_view rest = name.substr(mark + kPartialMark.size());
    const size_t dash = rest.find('-');
    if (dash == std::string_view::npos || rest.size() - dash - 1 != 8 ||
        rest.substr(dash + 1).find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return error == std::errc() && end == rest.data() + dash && pid > 0 ? pid : 0;
}

// A process id that another pid namespace reuses, or that a process here took again, keeps the
// file: it goes with a later run.
bool ProcessEnded(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveLeftoverPartialFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const pid_t self = ::getpid();
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = PartialFileOwner(entry->d_name);
        if (owner == 0 || owner == self || !ProcessEnded(owner))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Removed only while it is still the file examined.
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == user &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

FILE* CreatePartialFile(const std::string& path, std::string& partialPath)
{
    // The folder with its last "/", so that "/x" lies in "/".
    const size_t slash = path.rfind(kPathSeparator);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    RemoveLeftoverPartialFiles(folder);
    const std::string prefix = folder + "." + path.substr(folder.size()) + std::string(kPartialMark) +
                               std::to_string(::getpid()) + "-";
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        partialPath = prefix + suffix;
        // O_EXCL: a name taken, a planted link too, is never opened.
        const int fd = ::open(partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Where the file system has no such locks, the process id still tells.
            ::flock(fd, LOCK_EX | LOCK_NB);
            if (FILE* file = ::fdopen(fd, "wb"))
                return file;
            ::close(fd);
            ::unlink(partialPath.c_str());
            break;
        }
        if (errno != EEXIST)
            break;
    }
    partialPath.clear();
    return nullptr;
}
