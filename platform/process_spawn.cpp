#include "platform/process_spawn.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace {

// Waits on a descriptor of the process, which becomes readable the moment it ends: no signals
// the caller's threads might see, and no sleep beyond the end. False when the descriptor is not
// to be had (an old kernel) and on errors, so that the caller polls instead.
bool WaitOnProcessDescriptor(pid_t pid, std::chrono::steady_clock::time_point deadline, bool& ended)
{
    // Through syscall: the C library's declaration of pidfd_open lacks C linkage here.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return false;
    ended = false;
    bool ok = true;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready{fd, POLLIN, 0};
        const int rc = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        if (rc > 0) {
            ended = true;
            break;
        }
        if (rc < 0 && errno != EINTR) {
            ok = false;
            break;
        }
    }
    close(fd);
    return ok;
}

} // namespace

// Without a process descriptor it polls, so a limit still works without signals.
bool WaitWithLimit(pid_t pid, std::chrono::milliseconds limit, int& status)
{
    if (limit.count() == 0)
        return waitpid(pid, &status, 0) == pid;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (bool ended = false; WaitOnProcessDescriptor(pid, deadline, ended))
        return ended && waitpid(pid, &status, 0) == pid;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return true;
        if (done < 0)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}


pid_t SpawnInGroup(const std::vector<std::string>& args, const posix_spawn_file_actions_t& actions)
{
    if (args.empty() || args[0].empty())
        return 0;
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return rc == 0 ? pid : 0;
}
