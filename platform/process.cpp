#include "platform/process.h"

#include "platform/spawn_in_group.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

const char* OutputPath(const std::string& path)
{
    return path.empty() ? "/dev/null" : path.c_str();
}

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

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& args, const ProcessOptions& options)
{
    ProcessResult result;
    if (args.empty() || args[0].empty())
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, OutputPath(options.stdoutPath), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, OutputPath(options.stderrPath), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const pid_t pid = SpawnInGroup(args, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid == 0)
        return result;
    result.started = true;
    int status = 0;
    if (!WaitWithLimit(pid, options.timeLimit, status)) {
        result.timedOut = true;
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result;
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

std::string FindProgram(const std::string& program)
{
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}
