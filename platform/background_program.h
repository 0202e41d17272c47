#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// A program kept running beside this one that is not talked to (a server other calls hand
// their work to). It runs in a process group of its own, its standard streams on /dev/null,
// until Stop, or until this process ends in any way: a small guard process, which holds no
// descriptor of this one but a socket, ends the group when that closes without a word, so
// nothing is left running after a crash or a kill.
class CBackgroundProgram {
public:
    CBackgroundProgram() = default;
    // Stops the program as Stop does, with a short grace.
    ~CBackgroundProgram();
    CBackgroundProgram(const CBackgroundProgram&) = delete;
    CBackgroundProgram& operator=(const CBackgroundProgram&) = delete;

    // args[0] is looked up on PATH when it has no "/"; started from the argument vector, never
    // through a shell. False when it did not start (nothing is left then).
    bool Start(const std::vector<std::string>& args);
    // True while the program started last has not ended.
    bool Running();
    // Asks the group to end (SIGTERM), kills it after grace, and returns once no process of
    // the group runs any longer (or, should one outlive SIGKILL, after a further short wait).
    void Stop(std::chrono::milliseconds grace);

    pid_t Pid() const { return m_pid; }

private:
    void EndGuard();

    pid_t m_pid = 0;
    bool m_reaped = false;
    pid_t m_guardPid = 0;
    int m_guardFd = -1;
};
