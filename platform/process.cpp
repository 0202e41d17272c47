/*
 * Runs an outside program with its standard streams tied to files or /dev/null, waits for it under
 * an optional time limit and stop test, and reports how it ended. RunProcess spawns through
 * SpawnInGroup and hands the wait to WaitFor. On any ending but a normal exit it kills the
 * program's whole group and reaps it. FindProgram searches PATH on its own.
 */
#include "platform/process.h"

#include "platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// The interval between calls to stopWhen: 50 ms, some twenty checks a second.
constexpr std::chrono::milliseconds kStopCheck{50};

enum class Ending { Exited, TimeUp, Stopped };

// Waits for the program to end: whole where nothing may stop it, else in short steps between
// which stopWhen is asked. A wait that fails counts as the limit passed, so the program is
// killed rather than waited for again.
Ending WaitFor(pid_t pid, const ProcessOptions& options, int& status)
{
    if (!options.stopWhen)
        return WaitWithLimit(pid, options.timeLimit, status) ? Ending::Exited : Ending::TimeUp;
    const bool limited = options.timeLimit.count() > 0;
    const auto deadline = Clock::now() + options.timeLimit;
    for (;;) {
        auto step = kStopCheck;
        if (limited) {
            // Rounded up, so with 0.4 ms left the wait lasts 1 ms rather than ending before the
            // deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return Ending::TimeUp;
            step = std::min(step, left);
        }
        if (WaitWithLimit(pid, step, status))
            return Ending::Exited;
        // A false WaitWithLimit may mean either that the step ran out or that the wait failed;
        // this second look tells an exit from a failure.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return Ending::Exited;
        if (done < 0)
            return Ending::TimeUp;
        if (options.stopWhen())
            return Ending::Stopped;
    }
}

const char* OutputPath(const std::string& path)
{
    return path.empty() ? "/dev/null" : path.c_str();
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& args, const ProcessOptions& options)
{
    ProcessResult result;
    if (args.empty() || args[0].empty())
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so the program can never wait on the terminal.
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
    if (const Ending ending = WaitFor(pid, options, status); ending != Ending::Exited) {
        result.timedOut = ending == Ending::TimeUp;
        result.stopped = ending == Ending::Stopped;
        // The negative pid reaches the group SpawnInGroup made, so the program's children die too;
        // the blocking waitpid then reaps it.
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result;
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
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
        // An empty PATH entry stands for the current folder: "/bin::" also tries "./program".
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}
