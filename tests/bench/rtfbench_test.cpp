// rtfbench as its users run it: a line on standard error for every file that gives no RTF and
// for every picture left out, and an exit status that says whether all files were converted.
#include "tests/support/built_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kBench = std::string(RIV_BINARY_DIR) + "/bin/rtfbench";

class RtfBench : public ::testing::Test {
protected:
    struct Run {
        int exitCode;
        std::string out;
        std::string err;
    };

    // input, when given, is the file its standard input reads.
    Run Bench(std::vector<std::string> args, const std::string& input = "")
    {
        args.insert(args.begin(), kBench);
        const int exitCode = RunProgram(args, m_folder / "out.txt", m_folder / "err.txt", input).exitCode;
        return {exitCode, ReadBytes(m_folder / "out.txt"), ReadBytes(m_folder / "err.txt")};
    }
    // The names in the output folder.
    std::vector<std::string> OutNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_out))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_folder{"rtfbench"};
    ScopedEnv m_state{"RIVIZERIZ_STATE_DIR", (m_folder / "state").c_str()};
    const std::string m_out = m_folder / "rtf";
};

TEST_F(RtfBench, EachFileThatGivesNoRtfIsNamedWithItsReason)
{
    const std::string empty = m_folder.Write("empty.pdf", "");
    const std::string missing = m_folder / "missing.pdf";
    const std::string locked = FixturePdf("hello-user.pdf");
    const std::string damaged = FixturePdf("damaged-cut-trailer.pdf");
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{missing}, "rtfbench: " + missing + " does not exist\n"},
        {{empty}, "rtfbench: " + empty + " is empty\n"},
        {{locked}, "rtfbench: " + locked + " needs a password\n"},
        {{"--password", "wrong", locked}, "rtfbench: " + locked + " the password is wrong\n"},
        {{damaged}, "rtfbench: " + damaged + " does not open\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--out", m_out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Run run = Bench(args);
        EXPECT_EQ(run.exitCode, 1) << c.line;
        EXPECT_THAT(run.err, HasSubstr(c.line));
        EXPECT_THAT(run.out, HasSubstr("total: 0 pages, 0.000 s, 0.0 pages/s, 1 of 1 files gave no RTF\n"));
    }
}

TEST_F(RtfBench, ConvertsTheOthersAndStillFails)
{
    const Run run = Bench({"--out", m_out, m_folder / "missing.pdf", FixturePdf("hello.pdf"),
                           "--password", "test", FixturePdf("hello-user.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr(FixturePdf("hello.pdf") + "  1 pages  "));
    EXPECT_THAT(run.out, HasSubstr(FixturePdf("hello-user.pdf") + "  1 pages  "));
    EXPECT_THAT(run.out, HasSubstr(", 1 of 3 files gave no RTF\n"));
    EXPECT_TRUE(std::filesystem::exists(m_out + "/hello.rtf"));

    const Run good = Bench({"--out", m_out, FixturePdf("hello.pdf")});
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_THAT(good.out, Not(HasSubstr("gave no RTF")));
}

TEST_F(RtfBench, AnOutputFolderItCannotWriteIsRefused)
{
    // Below a file no folder can be made, whoever runs the test.
    const std::string file = m_folder.Write("file", "x");
    const Run run = Bench({"--out", file + "/rtf", FixturePdf("hello.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("rtfbench: cannot write to " + file + "/rtf: "));
}

TEST_F(RtfBench, PicturesLeftOutAreNamed)
{
    // Page 9 of the fixture paints a plain picture and one with an explicit mask.
    const Run run = Bench({"--out", m_out, FixturePdf("capture.pdf")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err,
                HasSubstr("rtfbench: " + FixturePdf("capture.pdf") +
                          ": Page 9, picture 2 left out: it has an explicit mask.\n"));
}

// Two processes at once, with one state folder: each keeps its scratch files to itself.
TEST_F(RtfBench, TwoProcessesAtOnceBothGiveTheRightRtf)
{
    const std::vector<std::string> names = {"capture", "pictures", "picture-colors", "three-pages", "text-styles"};
    std::vector<std::string> files;
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : names)
            files.push_back(FixturePdf(name + ".pdf"));
    // Shape numbers run on through a process's files: the same list alone gives the same RTFs.
    std::vector<std::string> alone = {kBench, "--out", m_folder / "alone"};
    alone.insert(alone.end(), files.begin(), files.end());
    ASSERT_EQ(RunProgram(alone).exitCode, 0);

    std::vector<pid_t> children;
    for (const char* out : {"first", "second"}) {
        std::vector<std::string> args = {kBench, "--out", m_folder / out};
        args.insert(args.end(), files.begin(), files.end());
        std::vector<char*> argv = ArgvOf(args);
        pid_t pid;
        ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const char* out : {"first", "second"})
        for (const std::string& name : names)
            EXPECT_TRUE(ReadBytes(m_folder / out + "/" + name + ".rtf") ==
                        ReadBytes(m_folder / "alone/" + name + ".rtf"))
                << out << " " << name;
}

TEST_F(RtfBench, HelpNamesTheDefaultOutputFolder)
{
    const Run run = Bench({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.out, HasSubstr("usage: rtfbench [--out DIR] [--password PW] FILE.pdf..."));
    EXPECT_THAT(run.out, HasSubstr("rtfbench-out by default"));
    EXPECT_EQ(Bench({}).exitCode, 2);
}

// The password need not stand on the command line, where every user may read it: it may come
// from a file, or from standard input.
TEST_F(RtfBench, ThePasswordMayComeFromAFileOrStandardInput)
{
    const std::string locked = FixturePdf("hello-user.pdf");
    const std::string right = m_folder.Write("password", "test\n");
    const std::string wrong = m_folder.Write("wrong", "wrong\n");
    const std::string missing = m_folder / "missing";

    Run run = Bench({"--out", m_out, "--password-file", right, locked});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(locked + "  1 pages  "));
    run = Bench({"--out", m_out, "--password-file", "-", locked}, right);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(locked + "  1 pages  "));
    run = Bench({"--out", m_out, "--password-file", wrong, locked});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("rtfbench: " + locked + " the password is wrong\n"));
    run = Bench({"--out", m_out, "--password-file", missing, locked});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("rtfbench: cannot read the password from " + missing + ": "));
}

// A run killed while it writes leaves its partial RTF under a hidden name, readable by its owner
// only; the next run into that folder removes it.
TEST_F(RtfBench, AKilledRunsPartialRtfGoesWithTheNextRun)
{
    std::filesystem::create_directories(m_out);
    const pid_t run = StartProgram({kBench, "--out", m_out, FixturePdf("pages200.pdf")});
    ASSERT_GT(run, 0);
    std::string partial;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (partial.empty() && std::chrono::steady_clock::now() < deadline) {
        for (const std::string& name : OutNames())
            if (name.rfind(".pages200.rtf", 0) == 0)
                partial = name;
        if (partial.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(run, SIGKILL);
    WaitForProgram(run);
    ASSERT_FALSE(partial.empty()) << "no partial RTF was seen";
    ASSERT_TRUE(std::filesystem::exists(m_out + "/" + partial)) << "the run was done before it was killed";
    EXPECT_EQ(std::filesystem::status(m_out + "/" + partial).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_EQ(Bench({"--out", m_out, FixturePdf("hello.pdf")}).exitCode, 0);
    EXPECT_EQ(OutNames(), std::vector<std::string>{"hello.rtf"});
}

// Eight processes converting the same files into one folder: each reports every file it
// converted, and the folder ends with complete RTFs only.
TEST_F(RtfBench, EightProcessesOnTheSameNamesReportNoFalseFailure)
{
    const std::vector<std::string> names = {"hello", "minimal", "cropped", "three-pages", "text-runs"};
    std::vector<std::string> args = {kBench, "--out", m_out};
    for (int round = 0; round < 4; ++round)
        for (const std::string& name : names)
            args.push_back(FixturePdf(name + ".pdf"));
    std::vector<pid_t> runs;
    for (int i = 0; i < 8; ++i)
        runs.push_back(StartProgram(args, "", m_folder / ("err" + std::to_string(i) + ".txt")));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(WaitForProgram(runs[i]).exitCode, 0) << i;
        EXPECT_EQ(ReadBytes(m_folder / ("err" + std::to_string(i) + ".txt")), "") << i;
    }
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back(name + ".rtf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OutNames(), expected);
    for (const std::string& name : expected)
        EXPECT_EQ(ReadBytes(m_out + "/" + name).back(), '}') << name;
}

} // namespace
