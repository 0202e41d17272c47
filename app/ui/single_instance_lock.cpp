#include "app/ui/single_instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/program_folders.h"

CSingleInstanceLock::~CSingleInstanceLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string CSingleInstanceLock::Folder()
{
    // Not /tmp: there every user's copy would meet the first one's lock.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::string(runtime) : StateFolder();
}

std::string CSingleInstanceLock::LockPath()
{
    return JoinPath(Folder(), kName);
}

bool CSingleInstanceLock::Acquire()
{
    if (m_fd >= 0)
        return true;
    // No symbolic links: in a shared /tmp another user could point the name elsewhere.
    int fd = open(LockPath().c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    m_fd = fd;
    return true;
}
