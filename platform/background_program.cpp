#include "platform/background_program.h"

#include "platform/process_spawn.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Runs in the forked guard: only calls that are safe after fork in a threaded process. The
// guard keeps nothing of this process open but its socket (a copy of another descriptor would
// keep, say, a child's input open after this process closed it), and lives in a session of its
// own, so that a terminal's Ctrl-C or hang-up, which ends this process, does not end it first.
[[noreturn]] void GuardMain(int lineFd, pid_t group)
{
    ::setsid();
    if (lineFd != 3) {
        ::dup2(lineFd, 3);
        lineFd = 3;
    }
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd)
        ::dup2(null, fd);
    if (::close_range(4, ~0U, 0) != 0)
        for (int fd = 4; fd < 65536; ++fd)
            ::close(fd);
    char word = 0;
    ssize_t n;
    while ((n = ::read(lineFd, &word, 1)) < 0 && errno == EINTR) {
    }
    // The socket closed without a word: this process ended without stopping the program.
    if (n != 1)
        ::kill(-group, SIGKILL);
    ::_exit(0);
}

// True once no process of the group runs any longer. Members that have ended but wait for
// whoever inherited them to reap them count as gone: that is not ours to wait for.
bool GroupGone(pid_t group)
{
    if (::kill(-group, 0) != 0 && errno == ESRCH)
        return true;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return false;
    bool gone = true;
    while (const dirent* entry = ::readdir(processes)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string stat;
        if (!std::getline(in, stat))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold anything, so from its last ")".
        std::istringstream rest(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        long parent = 0, processGroup = 0;
        if (rest >> state >> parent >> processGroup && processGroup == group && state != 'Z' && state != 'X') {
            gone = false;
            break;
        }
    }
    ::closedir(processes);
    return gone;
}

} // namespace

CBackgroundProgram::~CBackgroundProgram()
{
    Stop(std::chrono::seconds(5));
}

bool CBackgroundProgram::Start(const std::vector<std::string>& args)
{
    Stop(std::chrono::seconds(5));
    // Close-on-exec: no other program started from here may hold the guard's end open. A socket,
    // so that telling a guard that has been killed fails instead of raising SIGPIPE here.
    int guardLine[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, guardLine) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = SpawnInGroup(args, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid == 0) {
        ::close(guardLine[0]);
        ::close(guardLine[1]);
        return false;
    }
    const pid_t guard = ::fork();
    if (guard == 0) {
        ::close(guardLine[1]);
        GuardMain(guardLine[0], pid);
    }
    ::close(guardLine[0]);
    m_pid = pid;
    m_reaped = false;
    if (guard < 0) {
        // Without a guard it must not run at all.
        ::close(guardLine[1]);
        Stop(std::chrono::milliseconds(0));
        return false;
    }
    m_guardPid = guard;
    m_guardFd = guardLine[1];
    return true;
}

bool CBackgroundProgram::Running()
{
    if (m_pid <= 0 || m_reaped)
        return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
        m_reaped = true;
    return !m_reaped;
}

void CBackgroundProgram::Stop(std::chrono::milliseconds grace)
{
    if (m_pid <= 0) {
        EndGuard();
        return;
    }
    const auto WaitUntilGone = [this](Clock::time_point deadline) {
        for (auto pause = std::chrono::milliseconds(2);; pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
            Running();
            if (m_reaped && GroupGone(m_pid))
                return true;
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pause);
        }
    };
    ::kill(-m_pid, SIGTERM);
    if (!WaitUntilGone(Clock::now() + grace)) {
        ::kill(-m_pid, SIGKILL);
        if (!m_reaped) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_reaped = true;
        }
        WaitUntilGone(Clock::now() + std::chrono::seconds(2));
    }
    m_pid = 0;
    EndGuard();
}

void CBackgroundProgram::EndGuard()
{
    if (m_guardFd >= 0) {
        // The word that tells the guard the program was stopped here.
        const char word = 'x';
        while (::send(m_guardFd, &word, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
        }
        ::close(m_guardFd);
        m_guardFd = -1;
    }
    if (m_guardPid > 0) {
        int status = 0;
        while (::waitpid(m_guardPid, &status, 0) < 0 && errno == EINTR) {
        }
        m_guardPid = 0;
    }
}
