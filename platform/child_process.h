#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// A program that keeps running beside this one and is talked to through its standard input and
// output, for work that would otherwise start the program again and again. It is started from
// an argument vector, never through a shell, in a process group of its own; its standard error
// goes to /dev/null.
class CChildProcess {
public:
    CChildProcess() = default;
    // Kills the program when it still runs.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // args[0] is looked up on PATH when it has no "/". False when it did not start.
    bool Start(const std::vector<std::string>& args);
    bool Running() const { return m_pid > 0; }

    // False when the program no longer reads its input (it is never a signal here).
    bool Write(std::string_view text);
    // The next line of its output, without the line end. False at the end of its output, on
    // errors and when the deadline passes first.
    bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline);

    // Closes its input and gives it up to limit to end, then ends it and its children.
    void Finish(std::chrono::milliseconds limit);
    void Kill();

private:
    void CloseDescriptors();

    int m_pid = 0;
    int m_toChild = -1;
    int m_fromChild = -1;
    // Output read but not yet handed out as a line.
    std::string m_pending;
};
