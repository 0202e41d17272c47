#pragma once
#include "platform/child_process.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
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
    // folder: where every one-image file and image file lies. Another folder than before ends
    // the interpreters, which may use the one they were started with only.
    void SetFolder(std::string folder);
    // How many interpreters may work at once (at least 1).
    void SetWorkers(int count);
    int Workers() const { return static_cast<int>(m_workers.size()); }

    // Starts rasterising finalFile into imageFile with the program and device given; when no
    // interpreter is free, it first waits for the one that started its file first. 0 when the
    // file cannot be taken (Outcome::Unavailable).
    Ticket Start(const std::string& program, const std::string& device, const std::string& imageFile,
                 const std::string& finalFile, std::chrono::milliseconds timeLimit);
    // The outcome of a started file; each ticket is answered once.
    Outcome Wait(Ticket ticket);
    // Ends the interpreters; files still being rasterised fail. The next file starts anew.
    void Stop();
    // An interpreter did not answer in time, at its start or on a file: Ghostscript hangs, and
    // no further file is taken (Start gives 0) until ForgetFailures.
    bool Silent() const { return m_bSilent; }
    // Forgets that interpreters could not be used or did not answer, so the next file tries
    // them again.
    void ForgetFailures();
    void SetStartLimit(std::chrono::milliseconds limit) { m_startLimit = limit; }

private:
    struct Worker {
        CChildProcess process;
        Ticket ticket = 0;
        std::chrono::steady_clock::time_point deadline;
    };

    bool Usable(const std::string& path) const;
    bool Started(Worker& worker);
    Worker& FreeWorker();
    void Collect(Worker& worker);

    std::string m_strFolder;
    std::string m_strProgram;
    std::string m_strDevice;
    std::vector<std::unique_ptr<Worker>> m_workers;
    // Outcomes collected before they were asked for.
    std::unordered_map<Ticket, Outcome> m_outcomes;
    // Set when a started interpreter did not answer: the files get runs of their own.
    bool m_bRefused = false;
    bool m_bSilent = false;
    std::chrono::milliseconds m_startLimit;
    Ticket m_nLastTicket = 0;
    // Files started since the interpreters were started.
    int64_t m_nStarted = 0;
};

// The interpreters that the conversions of this process share.
CGhostscriptInterpreter& SharedGhostscriptInterpreter();
