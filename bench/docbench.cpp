// Times the DOC step side by side in one run, so that the figures compare on a shared machine:
//
//   docbench [--rounds N] [--out DIR] FILE.rtf...
//   docbench --stop-after SECONDS [--out DIR] FILE.rtf...
//
// Each round converts every file four ways, one after another:
//   fresh   a LibreOffice of its own per file on a throw-away profile, the way the step used to
//           run (the profile made, started and thrown away for every file);
//   own     a LibreOffice of its own per file, on the kept profile;
//   batch   one LibreOffice call for all the files, on the kept profile (a figure per file);
//   run     the DOC step itself, as one run of the program does it: CRtf2Doc, one LibreOffice
//           kept running for the run on the kept profile; the end of the run is timed apart.
// Every output is checked to be a Word document (the compound-file signature); a file that is
// not one is named on standard error and the exit status is then 1. The kept profile lives in
// DIR/state unless RIVIZERIZ_STATE_DIR names another state folder; the first round's run makes
// it when it is not there yet.
//
// With --stop-after, each file goes through the step as a run does it, and the step is asked to
// stop SECONDS after it began, as Stop does; printed are the seconds from that request until
// the step has returned, which it does once LibreOffice's processes are gone, and how it ended.

#include "app/core/office_profile.h"
#include "app/core/rtf2doc.h"
#include "converter/job/folder_tree.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDefaultOutFolder = "docbench-out";
const std::string kWordSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

int Usage(FILE* to)
{
    std::fprintf(to,
                 "usage: docbench [--rounds N] [--out DIR] FILE.rtf...\n"
                 "       docbench --stop-after SECONDS [--out DIR] FILE.rtf...\n"
                 "Times the DOC step of each RTF file four ways per round (a throw-away profile per\n"
                 "file as the step used to run, a start per file on the kept profile, one call for\n"
                 "all files, and the step as a run does it) and prints the seconds per file.\n"
                 "With --stop-after, the step is stopped that long after it began on each file, and\n"
                 "the seconds from the stop until LibreOffice has ended are printed.\n"
                 "Outputs go to DIR (%s by default).\n",
                 kDefaultOutFolder);
    return to == stdout ? 0 : 2;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool IsWordDocument(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string head(kWordSignature.size(), '\0');
    return in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == kWordSignature;
}

struct Figures {
    std::vector<double> fresh, own, batch, runFirst, runLater, runEnd;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

class Bench {
public:
    Bench(std::string soffice, std::string out, std::vector<std::string> files)
        : m_soffice(std::move(soffice)), m_out(std::move(out)), m_files(std::move(files))
    {
    }

    void Round(int round)
    {
        Fresh(round);
        OnKeptProfile("own", round, /*oneCall=*/false);
        OnKeptProfile("batch", round, /*oneCall=*/true);
        Run(round);
    }
    const Figures& Result() const { return m_figures; }
    bool AllWord() const { return m_allWord; }

private:
    std::string OutFolder(const char* mode, int round) const
    {
        const std::string folder = JoinPath(m_out, std::string(mode) + "-" + std::to_string(round));
        DeleteFolderTree(folder);
        fs::create_directories(folder);
        return folder;
    }
    std::vector<std::string> ConvertArgs(const std::string& profileUrl, const std::string& outFolder) const
    {
        return {m_soffice, "--headless", "--norestore", "-env:UserInstallation=" + profileUrl,
                "--convert-to", "doc:MS Word 97", "--outdir", outFolder};
    }
    void Check(const std::string& doc)
    {
        if (IsWordDocument(doc))
            return;
        std::fprintf(stderr, "docbench: not a Word document: %s\n", doc.c_str());
        m_allWord = false;
    }
    void Report(const char* mode, int round, const std::string& file, double seconds)
    {
        std::printf("round %d  %-9s %7.2f s  %s\n", round, mode, seconds, file.c_str());
        std::fflush(stdout);
    }

    // The step as it used to be: a profile made, used once and thrown away, for every file.
    void Fresh(int round)
    {
        const std::string folder = OutFolder("fresh", round);
        for (const std::string& file : m_files) {
            const std::string profile = JoinPath(folder, "profile");
            const auto start = Clock::now();
            std::vector<std::string> args = ConvertArgs(FileUrl(profile), folder);
            args.push_back(file);
            ProcessOptions options;
            options.timeLimit = CRtf2Doc::kTimeLimit;
            RunProcess(args, options);
            DeleteFolderTree(profile);
            const double seconds = SecondsSince(start);
            m_figures.fresh.push_back(seconds);
            Report("fresh", round, file, seconds);
            Check(JoinPath(folder, BaseNameOf(file) + ".doc"));
        }
    }

    // On the kept profile without a LibreOffice kept running: each call starts its own (own), or
    // one call takes all the files (batch, a figure per file).
    void OnKeptProfile(const char* mode, int round, bool oneCall)
    {
        const std::string folder = OutFolder(mode, round);
        COfficeProfile profile(m_soffice);
        if (!profile.Take(folder))
            return;
        std::vector<std::vector<std::string>> calls;
        if (oneCall)
            calls.push_back(m_files);
        else
            for (const std::string& file : m_files)
                calls.push_back({file});
        for (const std::vector<std::string>& files : calls) {
            const auto start = Clock::now();
            std::vector<std::string> args = ConvertArgs(profile.Url(), folder);
            args.insert(args.end(), files.begin(), files.end());
            ProcessOptions options;
            options.timeLimit = CRtf2Doc::kTimeLimit * static_cast<int>(files.size());
            RunProcess(args, options);
            const double seconds = SecondsSince(start) / static_cast<double>(files.size());
            (oneCall ? m_figures.batch : m_figures.own).push_back(seconds);
            Report(mode, round, oneCall ? "(each of the files)" : files[0], seconds);
        }
        for (const std::string& file : m_files)
            Check(JoinPath(folder, BaseNameOf(file) + ".doc"));
    }

    // The DOC step as a run of the program does it.
    void Run(int round)
    {
        const std::string folder = OutFolder("run", round);
        auto word = std::make_unique<CRtf2Doc>([](const BoxRequest& box) {
            std::fprintf(stderr, "docbench: %s\n", box.text.c_str());
        });
        bool first = true;
        for (const std::string& file : m_files) {
            const std::string doc = JoinPath(folder, BaseNameOf(file) + ".doc");
            const auto start = Clock::now();
            word->Convert(file, doc);
            const double seconds = SecondsSince(start);
            (first ? m_figures.runFirst : m_figures.runLater).push_back(seconds);
            Report(first ? "run-first" : "run", round, file, seconds);
            Check(doc);
            first = false;
        }
        const auto start = Clock::now();
        word.reset();
        const double seconds = SecondsSince(start);
        m_figures.runEnd.push_back(seconds);
        Report("run-end", round, "(LibreOffice ended)", seconds);
    }

    std::string m_soffice;
    std::string m_out;
    std::vector<std::string> m_files;
    Figures m_figures;
    bool m_allWord = true;
};

// Each file through the step, stopped after the given time: the seconds from the stop until
// the step returned. False when a file was not stopped (it ended first).
bool TimeStops(const std::vector<std::string>& files, const std::string& out, double stopAfter)
{
    const std::string folder = JoinPath(out, "stop");
    DeleteFolderTree(folder);
    fs::create_directories(folder);
    bool allStopped = true;
    for (const std::string& file : files) {
        CRtf2Doc word([](const BoxRequest& box) { std::fprintf(stderr, "docbench: %s\n", box.text.c_str()); });
        // From the moment of the stop, not from when the step next looked: its delay counts.
        const auto stop = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(stopAfter));
        word.StopWhen([&] { return Clock::now() >= stop; });
        word.Convert(file, JoinPath(folder, BaseNameOf(file) + ".doc"));
        const double toEnd = std::max(0.0, SecondsSince(stop));
        const std::string how = word.Failure().kind == DocFailure::Kind::None ? "written" : word.FailureText();
        std::printf("stop after %.1f s: ended %.2f s later (%s)  %s\n", stopAfter, toEnd, how.c_str(), file.c_str());
        std::fflush(stdout);
        allStopped = allStopped && word.Failure().kind == DocFailure::Kind::Stopped;
    }
    return allStopped;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 3;
    double stopAfter = -1;
    std::string out = kDefaultOutFolder;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help")
            return Usage(stdout);
        if ((arg == "--rounds" || arg == "--out" || arg == "--stop-after") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--out")
                out = value;
            else if (arg == "--stop-after" && (stopAfter = std::atof(value.c_str())) < 0)
                return Usage(stderr);
            else if (arg == "--rounds" && (rounds = std::atoi(value.c_str())) < 1)
                return Usage(stderr);
        } else if (arg.rfind("--", 0) == 0) {
            return Usage(stderr);
        } else {
            std::error_code ec;
            files.push_back(fs::absolute(arg, ec).string());
        }
    }
    if (files.empty())
        return Usage(stderr);
    const std::string soffice = FindProgram("soffice");
    if (soffice.empty()) {
        std::fprintf(stderr, "docbench: no soffice on PATH\n");
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    out = fs::absolute(out, ec).string();
    setenv("RIVIZERIZ_STATE_DIR", JoinPath(out, "state").c_str(), /*overwrite=*/0);

    if (stopAfter >= 0)
        return TimeStops(files, out, stopAfter) ? 0 : 1;

    Bench bench(soffice, out, files);
    for (int round = 1; round <= rounds; ++round)
        bench.Round(round);

    const Figures& f = bench.Result();
    const double fresh = Median(f.fresh);
    std::printf("median seconds per file: fresh %.2f, own %.2f, batch %.2f, run first file %.2f, "
                "run later files %.2f, run end %.2f\n",
                fresh, Median(f.own), Median(f.batch), Median(f.runFirst), Median(f.runLater), Median(f.runEnd));
    if (fresh > 0 && !f.runFirst.empty())
        std::printf("run / fresh: first file %.2f, later files %.2f\n", Median(f.runFirst) / fresh,
                    f.runLater.empty() ? 0.0 : Median(f.runLater) / fresh);
    return bench.AllWord() ? 0 : 1;
}
