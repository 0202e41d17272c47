#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Outside programs are started from an argument vector, never through a shell, so no file
// name can change what is run.
struct ProcessOptions {
    // Empty: /dev/null.
    std::string stdoutPath;
    std::string stderrPath;
    // Zero waits for ever; past the limit the program and its children are killed.
    std::chrono::milliseconds timeLimit{0};
    // Asked some twenty times a second while the program runs: true kills it and its children
    // at once.
    std::function<bool()> stopWhen;
};

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    // Ended because stopWhen asked for it.
    bool stopped = false;
    // The exit code, or -1 when the program did not start or did not exit normally.
    int exitCode = -1;
    // The signal that ended it, where one did (not ours); else 0.
    int signal = 0;

    bool Succeeded() const { return started && !timedOut && !stopped && exitCode == 0; }
};

// args[0] is looked up on PATH when it has no "/".
ProcessResult RunProcess(const std::vector<std::string>& args, const ProcessOptions& options = {});

// The full path of an executable named program on PATH (or program itself when it holds a
// "/" and is executable); empty when there is none.
std::string FindProgram(const std::string& program);
