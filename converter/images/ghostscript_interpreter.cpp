#include "converter/images/ghostscript_interpreter.h"

#include "platform/ghostscript.h"

#include <algorithm>
#include <string_view>
#include <thread>

namespace {

// Ghostscript needs far less to start; a longer silence means it cannot be used.
constexpr std::chrono::milliseconds kStartLimit{30'000};
constexpr std::chrono::milliseconds kFinishLimit{2000};
// Beside the conversion itself, which prepares the next files meanwhile.
constexpr int kMostWorkers = 3;
// Files started for each running interpreter before another one is started: a run with few
// pictures is not worth a second start.
constexpr int64_t kFilesPerInterpreter = 16;

// rivizeriz_picture takes: output-file one-image-file. The file runs inside a save of its own,
// so nothing it defines or sets reaches the next file; the restore also puts back the output file
// of the start, which closes the image file before the answer is written. Whatever the file
// leaves on the stacks is cleared first, so that the restore succeeds; the outcome waits in
// global memory, which the restore leaves alone. rivizeriz_answer takes the answer's text.
constexpr std::string_view kPictureProcedures =
    "/rivizeriz_picture {\n"
    "  save /rivizeriz_saved exch def\n"
    "  { exch << /OutputFile 3 -1 roll >> setpagedevice run } stopped\n"
    "  globaldict /rivizeriz_failed 3 -1 roll put\n"
    "  clear cleardictstack rivizeriz_saved restore\n"
    "} bind def\n"
    "/rivizeriz_answer {\n"
    "  print globaldict /rivizeriz_failed get { ( failed) } { ( done) } ifelse print (\\n) print flush\n"
    "} bind def\n"
    "(rivizeriz-ready\\n) print flush\n";

// A PostScript string that no file name can end early: its bytes in hexadecimal.
std::string HexString(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = "<";
    hex.reserve(text.size() * 2 + 2);
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    hex += '>';
    return hex;
}

// The line that ends the answer to a file.
std::string AnswerOf(CGhostscriptInterpreter::Ticket ticket)
{
    return "rivizeriz-picture-" + std::to_string(ticket);
}

} // namespace

CGhostscriptInterpreter::CGhostscriptInterpreter() : m_startLimit(kStartLimit)
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    SetWorkers(std::clamp(cores - 1, 1, kMostWorkers));
}

void CGhostscriptInterpreter::SetFolder(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != m_strFolder) {
        Stop();
        m_strFolder = std::move(folder);
        ForgetFailures();
    }
}

void CGhostscriptInterpreter::SetWorkers(int count)
{
    Stop();
    m_workers.clear();
    for (int i = 0; i < std::max(count, 1); ++i)
        m_workers.push_back(std::make_unique<Worker>());
}

// Ghostscript's lists of permitted paths are separated by ":" and may hold wildcards, so a
// folder with such characters cannot be named to it exactly.
bool CGhostscriptInterpreter::Usable(const std::string& path) const
{
    if (m_bRefused || m_strFolder.empty() || m_strFolder.find_first_of(":*?\\") != std::string::npos)
        return false;
    return path.starts_with(m_strFolder + "/") && path.find("/../") == std::string::npos;
}

bool CGhostscriptInterpreter::Started(Worker& worker)
{
    if (worker.process.Running())
        return true;
    // "DIR/" would permit the files of DIR only; the images lie in its sub-folders.
    const std::string folder = m_strFolder + "/*";
    if (worker.process.Start({m_strProgram, "-sDEVICE=" + m_strDevice, "-dNOPROMPT", "-dNOPAUSE",
                              "-sOutputFile=/dev/null", "-q", "--permit-file-read=" + folder,
                              "--permit-file-write=" + folder})) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + m_startLimit;
        if (worker.process.Write(kPictureProcedures)) {
            while (worker.process.ReadLine(line, deadline)) {
                if (line == "rivizeriz-ready")
                    return true;
            }
        }
        m_bSilent = std::chrono::steady_clock::now() >= deadline;
        worker.process.Kill();
    }
    m_bRefused = true;
    return false;
}

// An idle interpreter that runs already; else, while files keep coming, one not started yet;
// else the busy one that started its file first, once it is done.
CGhostscriptInterpreter::Worker& CGhostscriptInterpreter::FreeWorker()
{
    Worker* unstarted = nullptr;
    Worker* first = nullptr;
    int64_t running = 0;
    for (const auto& worker : m_workers) {
        if (worker->process.Running())
            ++running;
        if (worker->ticket != 0) {
            if (!first || worker->ticket < first->ticket)
                first = worker.get();
        } else if (worker->process.Running()) {
            return *worker;
        } else if (!unstarted) {
            unstarted = worker.get();
        }
    }
    if (unstarted && (running == 0 || m_nStarted >= running * kFilesPerInterpreter))
        return *unstarted;
    Collect(*first);
    return *first;
}

void CGhostscriptInterpreter::Collect(Worker& worker)
{
    Outcome outcome = Outcome::Failed;
    const std::string answer = AnswerOf(worker.ticket);
    std::string line;
    bool answered = false;
    // Anything else the file prints is passed over.
    while (!answered && worker.process.ReadLine(line, worker.deadline)) {
        if (line == answer + " done") {
            outcome = Outcome::Done;
            answered = true;
        } else if (line == answer + " failed") {
            answered = true;
        }
    }
    // Ended, or past the limit: its next file starts a new interpreter.
    if (!answered) {
        if (std::chrono::steady_clock::now() >= worker.deadline) {
            outcome = Outcome::TimedOut;
            m_bSilent = true;
        }
        worker.process.Kill();
    }
    m_outcomes[worker.ticket] = outcome;
    worker.ticket = 0;
}

CGhostscriptInterpreter::Ticket CGhostscriptInterpreter::Start(const std::string& program, const std::string& device,
                                                               const std::string& imageFile,
                                                               const std::string& finalFile,
                                                               std::chrono::milliseconds timeLimit)
{
    if (m_bSilent || !Usable(imageFile) || !Usable(finalFile))
        return 0;
    if (program != m_strProgram || device != m_strDevice) {
        Stop();
        m_strProgram = program;
        m_strDevice = device;
    }
    Worker& worker = FreeWorker();
    // Waiting for a free interpreter may have shown that Ghostscript hangs.
    if (m_bSilent || !Started(worker))
        return 0;
    const Ticket ticket = ++m_nLastTicket;
    ++m_nStarted;
    worker.deadline = std::chrono::steady_clock::now() + timeLimit;
    worker.ticket = ticket;
    const std::string request = HexString(GhostscriptOutputName(imageFile)) + " " + HexString(finalFile) +
                                " rivizeriz_picture (" + AnswerOf(ticket) + ") rivizeriz_answer\n";
    if (!worker.process.Write(request)) {
        worker.process.Kill();
        worker.ticket = 0;
        m_outcomes[ticket] = Outcome::Failed;
    }
    return ticket;
}

CGhostscriptInterpreter::Outcome CGhostscriptInterpreter::Wait(Ticket ticket)
{
    for (const auto& worker : m_workers) {
        if (ticket != 0 && worker->ticket == ticket)
            Collect(*worker);
    }
    const auto it = m_outcomes.find(ticket);
    if (it == m_outcomes.end())
        return Outcome::Failed;
    const Outcome outcome = it->second;
    m_outcomes.erase(it);
    return outcome;
}

void CGhostscriptInterpreter::ForgetFailures()
{
    m_bRefused = false;
    m_bSilent = false;
}

void CGhostscriptInterpreter::Stop()
{
    for (const auto& worker : m_workers) {
        if (worker->ticket != 0) {
            m_outcomes[worker->ticket] = Outcome::Failed;
            worker->ticket = 0;
        }
        if (worker->process.Running()) {
            worker->process.Write("quit\n");
            worker->process.Finish(kFinishLimit);
        }
    }
    m_nStarted = 0;
}

CGhostscriptInterpreter& SharedGhostscriptInterpreter()
{
    static CGhostscriptInterpreter interpreter;
    return interpreter;
}
