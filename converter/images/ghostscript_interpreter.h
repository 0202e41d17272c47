#pragma once
#include "platform/child_process.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// Ghostscript interpreters that rasterise one-image files. Starting Ghostscript and its first
// picture cost as much as a hundred later pictures, so an interpreter is started at the first
// picture it gets and is then given file after file, job after job; while files keep coming, a
// few interpreters work at once. Each file runs inside a save and restore of its own with the
// output device set to its image file, so it gets the same image as a Ghostscript run of its own
// ("-sDEVICE=dev -dBATCH -dNOPROMPT -dNOPAUSE -sOutputFile=image -q file").
//
// Ghostscript keeps its file protection: it may read and write within the given folder only.
//
// Several threads may start and wait for files at once (the pages printed ahead each hand theirs
// over); each interpreter is talked to by one thread at a time, and none waits for another's
// Ghostscript while holding the others up.
class CGhostscriptInterpreter {
public:
    enum class Outcome {
        Done,
        // The file failed to rasterise (an error in it, an interpreter that ended): no image is
        // to be had.
        Failed,
        // The time limit passed before the image was done.
        TimedOut,
        // The interpreters cannot take this file; a Ghostscript run of its own may.
        Unavailable,
    };
    // Names one file being rasterised; 0 names none.
    using Ticket = int64_t;

    CGhostscriptInterpreter();
    ~CGhostscriptInterpreter();
    CGhostscriptInterpreter(const CGhostscriptInterpreter&) = delete;
    CGhostscriptInterpreter& operator=(const CGhostscriptInterpreter&) = delete;
    // folder: where every one-image file and image file lies. Another folder than before ends
    // the interpreters, which may use the one they were started with only.
    void SetFolder(std::string folder);
    // How many interpreters may work at once (at least 1).
    void SetWorkers(int count);
    int Workers() const;

    // Starts rasterising finalFile into imageFile with the program and device given. An idle
    // interpreter takes it; else, while the files keep the interpreters busy, a new one; else it
    // first waits for the one that started its file first. 0 when the file cannot be taken
    // (Outcome::Unavailable).
    Ticket Start(const std::string& program, const std::string& device, const std::string& imageFile,
                 const std::string& finalFile, std::chrono::milliseconds timeLimit);
    // Starts an interpreter of the program and device in the background when none runs, so that
    // the first file finds one ready: files started meanwhile wait for it.
    void Prepare(const std::string& program, const std::string& device);
    // The outcome of a started file; each ticket is answered once.
    Outcome Wait(Ticket ticket);
    // Ends the interpreters; files still being rasterised fail. The next file starts anew.
    void Stop();
    // An interpreter did not answer in time, at its start or on a file: Ghostscript hangs, and
    // no further file is taken (Start gives 0) until ForgetFailures.
    bool Silent() const;
    // Forgets that interpreters could not be used or did not answer, so the next file tries
    // them again.
    void ForgetFailures();
    void SetStartLimit(std::chrono::milliseconds limit);

private:
    struct Worker {
        CChildProcess process;
        // Working on this file; 0 for none.
        Ticket ticket = 0;
        std::chrono::steady_clock::time_point deadline;
        // A thread is starting it, writing to it or reading its answer, without the lock.
        bool owned = false;
        // Prepare is starting it.
        bool preparing = false;
    };
    using Lock = std::unique_lock<std::mutex>;

    bool UsableFolder() const;
    bool Usable(const std::string& path) const;
    void UseProgram(const std::string& program, const std::string& device, Lock& lock);
    // Starts the worker's Ghostscript and, unless one has answered before, waits until it is
    // ready, without the lock.
    bool Started(Worker& worker, Lock& lock);
    // Starts the program and hands it the procedures; the lock is held.
    bool Launched(Worker& worker);
    // Waits without the lock until the launched program is ready; false when it is not.
    bool Ready(Worker& worker, bool launched, std::chrono::steady_clock::time_point deadline, Lock& lock);
    // An idle interpreter that runs (started) or one not started yet.
    Worker* IdleWorker(bool started);
    Worker* FirstBusyWorker();
    // How many interpreters are worth starting for the file, when none is idle.
    enum class Starts { None, One, All };
    Starts StartsWorthWhile(const std::string& finalFile) const;
    // Starts every interpreter not started yet, but except, without waiting for them.
    void StartTheOthers(Worker& except, Lock& lock);
    // Reads the answer to the worker's file, without the lock, and keeps its outcome.
    void Collect(Worker& worker, Lock& lock);
    void StopLocked(Lock& lock);

    // Guards everything below; m_changed tells of every worker that is given up or done.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_strFolder;
    std::string m_strProgram;
    std::string m_strDevice;
    std::vector<std::unique_ptr<Worker>> m_workers;
    // Outcomes collected before they were asked for.
    std::unordered_map<Ticket, Outcome> m_outcomes;
    // Set when a started interpreter did not answer: the files get runs of their own.
    bool m_bRefused = false;
    bool m_bSilent = false;
    // An interpreter of this program, device and folder answered since the failures were last
    // forgotten: the next ones may be started without waiting for them.
    bool m_bProven = false;
    std::chrono::milliseconds m_startLimit;
    Ticket m_nLastTicket = 0;
    // Files started since the interpreters were started.
    int64_t m_nStarted = 0;
    std::thread m_preparer;
};

// The interpreters that the conversions of this process share.
CGhostscriptInterpreter& SharedGhostscriptInterpreter();
