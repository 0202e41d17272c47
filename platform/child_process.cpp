/*
 * Runs a program in a process group of its own, with a socket as its standard input and a pipe
 * from its standard output, so that lines can be exchanged with it many times over. Start always
 * kills any earlier program first. Write sends bytes, and ReadLine keeps output in m_pending and
 * hands it out line by line under a deadline. Finish closes the input and waits before calling
 * Kill, which kills the group, reaps the leader and closes every descriptor.
 */
#include "platform/child_process.h"

#include "platform/process_spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Rounds up, so a deadline 0.3 ms away gives poll 1 ms, not a zero timeout that would busy-loop; a
// passed deadline gives 0, and the 2^30 bound keeps the value inside int.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
}

} // namespace

CChildProcess::~CChildProcess()
{
    Kill();
}

bool CChildProcess::Start(const std::vector<std::string>& args)
{
    Kill();
    // Its input is a socket, so that writing to a program that has ended fails with an error
    // instead of a SIGPIPE that would end this one.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
        return false;
    if (pipe2(output, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[1], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = SpawnInGroup(args, actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the child's ends are closed, so a read sees end of output once the
    // child has closed its own.
    close(input[1]);
    close(output[1]);
    // SpawnInGroup gives 0 when the program did not start.
    if (pid == 0) {
        close(input[0]);
        close(output[0]);
        return false;
    }
    m_pid = pid;
    m_toChild = input[0];
    m_fromChild = output[0];
    m_pending.clear();
    return true;
}

bool CChildProcess::Write(std::string_view text)
{
    if (m_toChild < 0)
        return false;
    while (!text.empty()) {
        // send may take only part of text; the rest goes out in the next pass.
        const ssize_t n = send(m_toChild, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool CChildProcess::ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // A complete line already held is handed out before any new read, so one read bringing
        // several lines serves several calls.
        if (const size_t end = m_pending.find('\n'); end != std::string::npos) {
            line.assign(m_pending, 0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        if (m_fromChild < 0)
            return false;
        pollfd ready{m_fromChild, POLLIN, 0};
        const int rc = poll(&ready, 1, MillisecondsUntil(deadline));
        if (rc < 0 && errno == EINTR)
            continue;
        // Zero means the deadline passed; a partial line stays in m_pending for a later call.
        if (rc <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(m_fromChild, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<size_t>(n));
    }
}

void CChildProcess::Finish(std::chrono::milliseconds limit)
{
    if (m_pid <= 0)
        return;
    if (m_toChild >= 0) {
        close(m_toChild);
        m_toChild = -1;
    }
    int status = 0;
    // When WaitWithLimit reports the program ended, m_pid is cleared so that Kill only closes
    // descriptors; otherwise Kill kills the group.
    if (WaitWithLimit(m_pid, limit, status))
        m_pid = 0;
    Kill();
}

void CChildProcess::Kill()
{
    if (m_pid > 0) {
        kill(-m_pid, SIGKILL);
        int status = 0;
        // A blocking wait for the group leader only, so it is reaped before m_pid is cleared;
        // other members are not waited for.
        waitpid(m_pid, &status, 0);
        m_pid = 0;
    }
    CloseDescriptors();
}

void CChildProcess::CloseDescriptors()
{
    if (m_toChild >= 0)
        close(m_toChild);
    if (m_fromChild >= 0)
        close(m_fromChild);
    m_toChild = -1;
    m_fromChild = -1;
    m_pending.clear();
}
