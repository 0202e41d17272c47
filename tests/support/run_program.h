#pragma once
// Starts a program with an argument vector (no shell) and waits for it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;


// The argument vector of args for posix_spawn, ending in a null pointer.
inline std::vector<char*> ArgvOf(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

struct ProgramResult {
    // The exit code, or -1 when the program could not be started or did not exit normally.
    int exitCode = -1;
};

// Starts the program; stdoutPath and stderrPath, when not empty, receive its output, stdinPath,
// when not empty, is its input. Its process id, or -1 when it could not be started.
inline pid_t StartProgram(const std::vector<std::string>& args, const std::string& stdoutPath = "",
                          const std::string& stderrPath = "", const std::string& stdinPath = "")
{
    std::vector<char*> argv = ArgvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdinPath.empty())
        posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.empty() ? "/dev/null" : stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.empty() ? "/dev/null" : stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for a program started by StartProgram.
inline ProgramResult WaitForProgram(pid_t pid)
{
    ProgramResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

// StartProgram, then WaitForProgram.
inline ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& stdoutPath = "",
                                const std::string& stderrPath = "", const std::string& stdinPath = "")
{
    return WaitForProgram(StartProgram(args, stdoutPath, stderrPath, stdinPath));
}

// What the program writes to its standard output, or none when it cannot be started or does
// not exit with 0. Its standard error is dropped.
inline std::optional<std::string> CaptureProgram(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    std::vector<char*> argv = ArgvOf(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

// Whether a program of that name is on PATH.
inline bool OnPath(const std::string& name)
{
    return RunProgram({"sh", "-c", "command -v \"$0\"", name}).exitCode == 0;
}
