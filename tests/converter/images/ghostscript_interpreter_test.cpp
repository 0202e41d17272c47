// The job's Ghostscript interpreter against Ghostscript runs of their own.
#include "converter/images/ghostscript_interpreter.h"
#include "platform/ghostscript.h"
#include "platform/process.h"
#include "tests/support/run_program.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Outcome = CGhostscriptInterpreter::Outcome;

// Small one-image files: a page size, some paint, showpage.
std::string Page(const std::string& body)
{
    return "%!PS\n<< /PageSize [8 4] >> setpagedevice\n" + body + "\nshowpage\n";
}

class GhostscriptInterpreter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("gs"))
            GTEST_SKIP() << "Ghostscript is not installed";
        m_interpreter.SetFolder(m_folder.Path());
    }

    // The image a Ghostscript run of its own makes of the file; empty when it fails.
    std::string OwnRun(const std::string& file)
    {
        const std::string image = file + ".own.jpeg";
        const ProcessResult r = RunProcess({"gs", "-sDEVICE=jpeg", "-dBATCH", "-dNOPROMPT", "-dNOPAUSE",
                                            "-sOutputFile=" + GhostscriptOutputName(image), "-q", file});
        return r.Succeeded() ? ReadBytes(image) : std::string();
    }

    Outcome Rasterise(const std::string& file, const std::string& image, std::chrono::milliseconds limit = 60s)
    {
        return RasteriseWith(m_interpreter, "gs", image, file, limit);
    }

    // Start and Wait in one.
    static Outcome RasteriseWith(CGhostscriptInterpreter& interpreter, const std::string& program,
                                 const std::string& image, const std::string& file, std::chrono::milliseconds limit)
    {
        const CGhostscriptInterpreter::Ticket ticket = interpreter.Start(program, "jpeg", image, file, limit);
        return ticket == 0 ? Outcome::Unavailable : interpreter.Wait(ticket);
    }

    TempFolder m_folder{"gsi"};
    CGhostscriptInterpreter m_interpreter;
};

TEST_F(GhostscriptInterpreter, EachFileGetsTheImageOfARunOfItsOwn)
{
    // The second file uses a name the first defines, and the third a page size of its own:
    // nothing of one file may reach the next.
    const struct {
        const char* name;
        std::string content;
        bool rasterises;
    } files[] = {
        {"a.ps", Page("/riv_gray 0.2 def riv_gray setgray 0 0 8 4 rectfill"), true},
        {"b.ps", Page("riv_gray setgray 0 0 4 4 rectfill"), false},
        {"c.ps", "%!PS\n<< /PageSize [16 2] >> setpagedevice 0.5 setgray 0 0 9 2 rectfill showpage\n", true},
        {"d.ps", Page("mark 1 2 3 10 dict begin 0.7 setgray 0 0 8 2 rectfill"), true},
        {"e.ps", Page("0 0 8 4 rectfill"), true},
        // Where a page's pictures lie: a folder of the page below the scratch folder.
        {"page-1/f.ps", Page("0.4 setgray 0 0 8 4 rectfill"), true},
    };
    std::filesystem::create_directory(m_folder / "page-1");
    for (const auto& f : files) {
        const std::string file = m_folder.Write(f.name, f.content);
        const std::string image = file + ".jpeg";
        const std::string own = OwnRun(file);
        ASSERT_EQ(!own.empty(), f.rasterises) << f.name;
        EXPECT_EQ(Rasterise(file, image), f.rasterises ? Outcome::Done : Outcome::Failed) << f.name;
        // The image is whole the moment the answer comes.
        EXPECT_EQ(ReadBytes(image), own) << f.name;
    }
}

TEST_F(GhostscriptInterpreter, FileNamesArePassedAsTheyAre)
{
    const std::string file = m_folder.Write("odd (name) \\ 100% ok.ps", Page("0 0 8 4 rectfill"));
    const std::string image = m_folder / "image (1) %d \\.jpeg";
    EXPECT_EQ(Rasterise(file, image), Outcome::Done);
    EXPECT_EQ(ReadBytes(image), OwnRun(file));
}

TEST_F(GhostscriptInterpreter, FilesItCannotTakeAreLeftToRunsOfTheirOwn)
{
    TempFolder elsewhere{"gsi-out"};
    const std::string outside = elsewhere.Write("x.ps", Page("0 0 8 4 rectfill"));
    const std::string inside = m_folder.Write("x.ps", Page("0 0 8 4 rectfill"));
    EXPECT_EQ(Rasterise(outside, m_folder / "x.jpeg"), Outcome::Unavailable);
    EXPECT_EQ(Rasterise(inside, elsewhere / "x.jpeg"), Outcome::Unavailable);
    EXPECT_EQ(Rasterise(m_folder / "sub/../../x.ps", m_folder / "x.jpeg"), Outcome::Unavailable);
    EXPECT_EQ(RasteriseWith(m_interpreter, "no-such-program-here", m_folder / "x.jpeg", inside, 10s),
              Outcome::Unavailable);

    // A folder Ghostscript's lists of permitted paths cannot name.
    std::filesystem::create_directory(m_folder / "a:b");
    CGhostscriptInterpreter colon;
    colon.SetFolder(m_folder / "a:b");
    EXPECT_EQ(RasteriseWith(colon, "gs", m_folder / "a:b/x.jpeg", m_folder.Write("a:b/x.ps", Page("")), 10s),
              Outcome::Unavailable);
}

// Ghostscript's file protection stays on: a file may write within the folder only.
TEST_F(GhostscriptInterpreter, FilesWriteWithinTheFolderOnly)
{
    TempFolder elsewhere{"gsi-outside"};
    std::filesystem::create_directory(m_folder / "page-1");
    const std::string inside = m_folder / "page-1/written.txt";
    const std::string outside = elsewhere / "written.txt";
    for (const std::string& target : {inside, outside}) {
        std::string name;
        for (char c : target)
            name += c == '(' || c == ')' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        const std::string file =
            m_folder.Write("writer.ps", Page("(" + name + ") (w) file dup (x) writestring closefile"));
        const bool permitted = target == inside;
        EXPECT_EQ(Rasterise(file, m_folder / "writer.jpeg"), permitted ? Outcome::Done : Outcome::Failed) << target;
        EXPECT_EQ(std::filesystem::exists(target), permitted) << target;
    }
}

TEST_F(GhostscriptInterpreter, AFailureOrAHangEndsOnlyItsOwnPicture)
{
    const std::string good = m_folder.Write("good.ps", Page("0.3 setgray 0 0 8 4 rectfill"));
    const std::string broken = m_folder.Write("broken.ps", Page("0 0 moveto (unclosed rectfill"));
    const std::string endless = m_folder.Write("endless.ps", Page("{ } loop"));
    const std::string expected = OwnRun(good);
    ASSERT_FALSE(expected.empty());

    EXPECT_EQ(Rasterise(broken, m_folder / "broken.jpeg"), Outcome::Failed);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "broken.jpeg"));
    EXPECT_EQ(Rasterise(good, m_folder / "good1.jpeg"), Outcome::Done);
    EXPECT_EQ(ReadBytes(m_folder / "good1.jpeg"), expected);

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Rasterise(endless, m_folder / "endless.jpeg", 500ms), Outcome::TimedOut);
    // Ended near its limit, not left to loop: only a hang comes near this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 300s);
    // Ghostscript hangs, as far as anyone can tell: nothing more is handed to it, until the
    // failures are forgotten (for the next file) and a new interpreter takes the next picture.
    EXPECT_TRUE(m_interpreter.Silent());
    EXPECT_EQ(Rasterise(good, m_folder / "good2.jpeg"), Outcome::Unavailable);
    m_interpreter.ForgetFailures();
    EXPECT_EQ(Rasterise(good, m_folder / "good2.jpeg"), Outcome::Done);
    EXPECT_EQ(ReadBytes(m_folder / "good2.jpeg"), expected);
    m_interpreter.Stop();
    EXPECT_EQ(Rasterise(good, m_folder / "good3.jpeg"), Outcome::Done);
}

TEST_F(GhostscriptInterpreter, ManyFilesAtOnceKeepTheirOwnOutcomes)
{
    m_interpreter.SetWorkers(3);
    EXPECT_EQ(m_interpreter.Workers(), 3);
    // Four kinds of file, the last failing; enough files that more interpreters are started.
    std::vector<std::string> expected;
    for (int kind = 0; kind < 4; ++kind) {
        const std::string body = kind == 3 ? "0 0 moveto (unclosed" : "0." + std::to_string(2 * kind + 1) + " setgray 0 0 8 4 rectfill";
        expected.push_back(OwnRun(m_folder.Write("kind" + std::to_string(kind) + ".ps", Page(body))));
    }
    ASSERT_TRUE(expected[3].empty());
    struct File {
        std::string path;
        int kind = 0;
        CGhostscriptInterpreter::Ticket ticket = 0;
    };
    std::vector<File> files;
    for (int i = 0; i < 60; ++i) {
        File f;
        f.kind = i % 4;
        f.path = m_folder / ("many" + std::to_string(i) + ".ps");
        std::filesystem::copy_file(m_folder / ("kind" + std::to_string(f.kind) + ".ps"), f.path);
        files.push_back(f);
    }
    // More files than interpreters: starting waits for a free one.
    for (File& f : files) {
        f.ticket = m_interpreter.Start("gs", "jpeg", f.path + ".jpeg", f.path, 60s);
        ASSERT_NE(f.ticket, 0);
    }
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        EXPECT_EQ(m_interpreter.Wait(it->ticket), it->kind == 3 ? Outcome::Failed : Outcome::Done) << it->path;
        EXPECT_EQ(ReadBytes(it->path + ".jpeg"), expected[it->kind]) << it->path;
    }
    // A ticket is answered once.
    EXPECT_EQ(m_interpreter.Wait(files[0].ticket), Outcome::Failed);
}

// The pages printed ahead hand their files over from threads of their own, all at once.
TEST_F(GhostscriptInterpreter, FilesFromSeveralThreadsKeepTheirOwnOutcomes)
{
    m_interpreter.SetWorkers(3);
    std::vector<std::string> expected;
    for (int kind = 0; kind < 3; ++kind) {
        const std::string body = kind == 2 ? "0 0 moveto (unclosed" : "0." + std::to_string(4 * kind + 2) + " setgray 0 0 8 4 rectfill";
        expected.push_back(OwnRun(m_folder.Write("kind" + std::to_string(kind) + ".ps", Page(body))));
    }
    ASSERT_TRUE(expected[2].empty());
    constexpr int kThreads = 4;
    constexpr int kFiles = 15;
    std::vector<std::vector<Outcome>> outcomes(kThreads, std::vector<Outcome>(kFiles, Outcome::Unavailable));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<CGhostscriptInterpreter::Ticket> tickets;
            for (int i = 0; i < kFiles; ++i) {
                const std::string file = m_folder / ("t" + std::to_string(t) + "-" + std::to_string(i) + ".ps");
                std::filesystem::copy_file(m_folder / ("kind" + std::to_string((t + i) % 3) + ".ps"), file);
                tickets.push_back(m_interpreter.Start("gs", "jpeg", file + ".jpeg", file, 60s));
                // Some threads wait as they go, the others at the end, latest first.
                if (t % 2 == 0)
                    outcomes[t][i] = m_interpreter.Wait(tickets.back());
            }
            for (int i = kFiles - 1; t % 2 == 1 && i >= 0; --i)
                outcomes[t][i] = m_interpreter.Wait(tickets[i]);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kFiles; ++i) {
            const int kind = (t + i) % 3;
            const std::string file = m_folder / ("t" + std::to_string(t) + "-" + std::to_string(i) + ".ps");
            EXPECT_EQ(outcomes[t][i], kind == 2 ? Outcome::Failed : Outcome::Done) << file;
            EXPECT_EQ(ReadBytes(file + ".jpeg"), expected[kind]) << file;
        }
    }
}

// Started before the first file comes, an interpreter takes it; more are started only for files
// that would wait long: large ones, or once enough have come to tell of more.
TEST_F(GhostscriptInterpreter, MoreInterpretersOnlyForFilesWorthTheirStart)
{
    const struct {
        const char* name;
        int files;
        size_t padding;
        int starts;
    } cases[] = {
        {"a few small files share the one prepared", 4, 0, 1},
        {"a fifth starts all the others", 5, 0, 3},
        {"large files get one each", 3, 300 * 1024, 3},
    };
    for (const auto& c : cases) {
        CGhostscriptInterpreter interpreter;
        interpreter.SetWorkers(3);
        interpreter.SetFolder(m_folder.Path());
        const std::string starts = m_folder / "starts.txt";
        std::filesystem::remove(starts);
        const std::string wrapper =
            m_folder.Write("counting-gs", "#!/bin/sh\necho started >> '" + starts + "'\nexec gs \"$@\"\n");
        std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
        const std::string file =
            m_folder.Write("file.ps", Page("0.5 setgray 0 0 8 4 rectfill") + "%" + std::string(c.padding, 'x') + "\n");
        interpreter.Prepare(wrapper, "jpeg");
        // All handed over before any is waited for.
        std::vector<CGhostscriptInterpreter::Ticket> tickets;
        for (int i = 0; i < c.files; ++i)
            tickets.push_back(interpreter.Start(wrapper, "jpeg", file + std::to_string(i) + ".jpeg", file, 60s));
        for (CGhostscriptInterpreter::Ticket ticket : tickets)
            EXPECT_EQ(interpreter.Wait(ticket), Outcome::Done) << c.name;
        interpreter.Stop();
        int started = 0;
        std::ifstream in(starts);
        for (std::string line; std::getline(in, line);)
            ++started;
        EXPECT_EQ(started, c.starts) << c.name;
        EXPECT_EQ(ReadBytes(file + "0.jpeg"), OwnRun(file)) << c.name;
    }
}

} // namespace
