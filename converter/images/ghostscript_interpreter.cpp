#include "converter/images/ghostscript_interpreter.h"

#include "platform/ghostscript.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <thread>

namespace {

// Ghostscript needs far less to start; a longer silence means it cannot be used.
constexpr std::chrono::milliseconds kStartLimit{30'000};
constexpr std::chrono::milliseconds kFinishLimit{2000};
// Beside the conversion itself, which prepares the next files meanwhile.
constexpr int kMostWorkers = 7;
// Most pictures take a few milliseconds, and a start some hundred: while the interpreters are
// busy, another is started only for a file so large that it would take long wherever it runs,
// or once this many files have come, which tells of more to come; then all are started at once.
constexpr int64_t kFilesBeforeMore = 4;
constexpr uintmax_t kLargeFile = 256 * 1024;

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
constexpr std::string_view kReadyLine = "rivizeriz-ready";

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

CGhostscriptInterpreter::~CGhostscriptInterpreter()
{
    Stop();
}

void CGhostscriptInterpreter::SetFolder(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    Lock lock(m_mutex);
    if (folder != m_strFolder) {
        StopLocked(lock);
        m_strFolder = std::move(folder);
        m_bRefused = false;
        m_bSilent = false;
        m_bProven = false;
    }
}

void CGhostscriptInterpreter::SetWorkers(int count)
{
    Lock lock(m_mutex);
    StopLocked(lock);
    m_workers.clear();
    for (int i = 0; i < std::max(count, 1); ++i)
        m_workers.push_back(std::make_unique<Worker>());
}

int CGhostscriptInterpreter::Workers() const
{
    Lock lock(m_mutex);
    return static_cast<int>(m_workers.size());
}

bool CGhostscriptInterpreter::Silent() const
{
    Lock lock(m_mutex);
    return m_bSilent;
}

void CGhostscriptInterpreter::SetStartLimit(std::chrono::milliseconds limit)
{
    Lock lock(m_mutex);
    m_startLimit = limit;
}

// Ghostscript's lists of permitted paths are separated by ":" and may hold wildcards, so a
// folder with such characters cannot be named to it exactly.
bool CGhostscriptInterpreter::UsableFolder() const
{
    return !m_bRefused && !m_strFolder.empty() && m_strFolder.find_first_of(":*?\\") == std::string::npos;
}

bool CGhostscriptInterpreter::Usable(const std::string& path) const
{
    return UsableFolder() && path.starts_with(m_strFolder + "/") && path.find("/../") == std::string::npos;
}

void CGhostscriptInterpreter::UseProgram(const std::string& program, const std::string& device, Lock& lock)
{
    if (program != m_strProgram || device != m_strDevice) {
        StopLocked(lock);
        m_strProgram = program;
        m_strDevice = device;
        m_bProven = false;
    }
}

void CGhostscriptInterpreter::Prepare(const std::string& program, const std::string& device)
{
    Lock lock(m_mutex);
    if (m_bSilent || !UsableFolder())
        return;
    UseProgram(program, device, lock);
    for (const auto& worker : m_workers) {
        if (worker->owned || worker->process.Running())
            return;
    }
    if (m_preparer.joinable())
        m_preparer.join();
    // Started here, so that no other thread starts a program while this one's caller may change
    // the environment; only the wait for it is left to the thread.
    Worker* worker = m_workers.front().get();
    worker->owned = true;
    worker->preparing = true;
    const auto deadline = std::chrono::steady_clock::now() + m_startLimit;
    const bool launched = Launched(*worker);
    m_preparer = std::thread([this, worker, launched, deadline] {
        Lock own(m_mutex);
        try {
            Ready(*worker, launched, deadline, own);
        } catch (...) {
            // Out of memory: the interpreter is not used, as if it had not answered.
            if (!own.owns_lock())
                own.lock();
            worker->process.Kill();
            m_bRefused = true;
        }
        worker->owned = false;
        worker->preparing = false;
        m_changed.notify_all();
    });
}

bool CGhostscriptInterpreter::Launched(Worker& worker)
{
    // "DIR/" would permit the files of DIR only; the images lie in its sub-folders.
    const std::string folder = m_strFolder + "/*";
    return worker.process.Start({m_strProgram, "-sDEVICE=" + m_strDevice, "-dNOPROMPT", "-dNOPAUSE",
                                 "-sOutputFile=/dev/null", "-q", "--permit-file-read=" + folder,
                                 "--permit-file-write=" + folder}) &&
           worker.process.Write(kPictureProcedures);
}

bool CGhostscriptInterpreter::Ready(Worker& worker, bool launched, std::chrono::steady_clock::time_point deadline,
                                    Lock& lock)
{
    lock.unlock();
    bool ready = launched;
    if (launched) {
        std::string line;
        ready = false;
        while (!ready && worker.process.ReadLine(line, deadline))
            ready = line == kReadyLine;
        if (!ready)
            worker.process.Kill();
    }
    lock.lock();
    if (!ready) {
        m_bSilent = m_bSilent || std::chrono::steady_clock::now() >= deadline;
        m_bRefused = true;
    }
    m_bProven = m_bProven || ready;
    return ready;
}

bool CGhostscriptInterpreter::Started(Worker& worker, Lock& lock)
{
    if (worker.process.Running())
        return true;
    // Once one interpreter has answered, the next ones are handed their first file while they
    // start, so that none holds its caller up: their readiness shows in the first answer.
    const bool waitUntilReady = !m_bProven;
    const auto deadline = std::chrono::steady_clock::now() + m_startLimit;
    const bool launched = Launched(worker);
    if (!waitUntilReady && launched)
        return true;
    return Ready(worker, launched, deadline, lock);
}

CGhostscriptInterpreter::Worker* CGhostscriptInterpreter::IdleWorker(bool started)
{
    for (const auto& worker : m_workers) {
        if (!worker->owned && worker->ticket == 0 && worker->process.Running() == started)
            return worker.get();
    }
    return nullptr;
}

// The busy interpreter that started its file first and that no other thread talks to.
CGhostscriptInterpreter::Worker* CGhostscriptInterpreter::FirstBusyWorker()
{
    Worker* first = nullptr;
    for (const auto& worker : m_workers) {
        if (!worker->owned && worker->ticket != 0 && (!first || worker->ticket < first->ticket))
            first = worker.get();
    }
    return first;
}

void CGhostscriptInterpreter::Collect(Worker& worker, Lock& lock)
{
    const Ticket ticket = worker.ticket;
    const auto deadline = worker.deadline;
    worker.owned = true;
    lock.unlock();
    Outcome outcome = Outcome::Failed;
    const std::string answer = AnswerOf(ticket);
    std::string line;
    bool answered = false;
    // Anything else the file prints is passed over.
    while (!answered && worker.process.ReadLine(line, deadline)) {
        if (line == answer + " done") {
            outcome = Outcome::Done;
            answered = true;
        } else if (line == answer + " failed") {
            answered = true;
        }
    }
    // Ended, or past the limit: its next file starts a new interpreter.
    const bool timedOut = !answered && std::chrono::steady_clock::now() >= deadline;
    if (!answered)
        worker.process.Kill();
    lock.lock();
    if (timedOut) {
        outcome = Outcome::TimedOut;
        m_bSilent = true;
    }
    m_outcomes[ticket] = outcome;
    worker.ticket = 0;
    worker.owned = false;
    m_changed.notify_all();
}

CGhostscriptInterpreter::Starts CGhostscriptInterpreter::StartsWorthWhile(const std::string& finalFile) const
{
    // One that another thread talks to runs, or is being started.
    const bool anyRunning = std::any_of(m_workers.begin(), m_workers.end(), [](const auto& worker) {
        return worker->owned || worker->process.Running();
    });
    if (!anyRunning)
        return Starts::One;
    if (m_nStarted >= kFilesBeforeMore)
        return Starts::All;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(finalFile, ec);
    return !ec && size >= kLargeFile ? Starts::One : Starts::None;
}

void CGhostscriptInterpreter::StartTheOthers(Worker& except, Lock& lock)
{
    std::vector<Worker*> idle;
    for (const auto& worker : m_workers) {
        if (worker.get() != &except && !worker->owned && worker->ticket == 0 && !worker->process.Running()) {
            worker->owned = true;
            idle.push_back(worker.get());
        }
    }
    for (Worker* worker : idle) {
        Started(*worker, lock);
        worker->owned = false;
    }
    m_changed.notify_all();
}

CGhostscriptInterpreter::Ticket CGhostscriptInterpreter::Start(const std::string& program, const std::string& device,
                                                               const std::string& imageFile,
                                                               const std::string& finalFile,
                                                               std::chrono::milliseconds timeLimit)
{
    Lock lock(m_mutex);
    if (m_bSilent || !Usable(imageFile) || !Usable(finalFile))
        return 0;
    UseProgram(program, device, lock);
    // An idle interpreter; else, when the file is worth it, one started anew; else the busy one
    // that started its file first, as a rule done first.
    Worker* worker = nullptr;
    for (;;) {
        // Waiting for a free interpreter may have shown that Ghostscript hangs.
        if (m_bSilent || m_bRefused)
            return 0;
        if ((worker = IdleWorker(true)))
            break;
        // One being prepared is soon ready, sooner than one started now.
        if (std::any_of(m_workers.begin(), m_workers.end(), [](const auto& w) { return w->preparing; })) {
            m_changed.wait(lock);
            continue;
        }
        if ((worker = IdleWorker(false))) {
            const Starts starts = StartsWorthWhile(finalFile);
            // Once one has answered, the others start without holding anyone up.
            if (starts == Starts::All && m_bProven) {
                worker->owned = true;
                StartTheOthers(*worker, lock);
                worker->owned = false;
            }
            if (starts != Starts::None)
                break;
        }
        if (Worker* first = FirstBusyWorker())
            Collect(*first, lock);
        else
            m_changed.wait(lock);
    }
    worker->owned = true;
    const bool started = Started(*worker, lock);
    if (!started) {
        worker->owned = false;
        m_changed.notify_all();
        return 0;
    }
    const Ticket ticket = ++m_nLastTicket;
    ++m_nStarted;
    worker->ticket = ticket;
    worker->deadline = std::chrono::steady_clock::now() + timeLimit;
    const std::string request = HexString(GhostscriptOutputName(imageFile)) + " " + HexString(finalFile) +
                                " rivizeriz_picture (" + AnswerOf(ticket) + ") rivizeriz_answer\n";
    lock.unlock();
    const bool written = worker->process.Write(request);
    if (!written)
        worker->process.Kill();
    lock.lock();
    if (!written) {
        worker->ticket = 0;
        m_outcomes[ticket] = Outcome::Failed;
    }
    worker->owned = false;
    m_changed.notify_all();
    return ticket;
}

CGhostscriptInterpreter::Outcome CGhostscriptInterpreter::Wait(Ticket ticket)
{
    Lock lock(m_mutex);
    while (ticket != 0) {
        Worker* holder = nullptr;
        for (const auto& worker : m_workers) {
            if (worker->ticket == ticket)
                holder = worker.get();
        }
        if (!holder)
            break;
        if (!holder->owned) {
            Collect(*holder, lock);
            break;
        }
        // Another thread reads its answer, or is still handing the file over.
        m_changed.wait(lock);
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
    Lock lock(m_mutex);
    if (m_bRefused || m_bSilent)
        m_bProven = false;
    m_bRefused = false;
    m_bSilent = false;
}

void CGhostscriptInterpreter::Stop()
{
    Lock lock(m_mutex);
    StopLocked(lock);
}

void CGhostscriptInterpreter::StopLocked(Lock& lock)
{
    m_changed.wait(lock, [this] {
        return std::none_of(m_workers.begin(), m_workers.end(), [](const auto& w) { return w->owned; });
    });
    // Done with its start, it only lets go of the lock.
    if (m_preparer.joinable())
        m_preparer.join();
    m_nStarted = 0;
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
    m_changed.notify_all();
}

CGhostscriptInterpreter& SharedGhostscriptInterpreter()
{
    static CGhostscriptInterpreter interpreter;
    return interpreter;
}
