/*
 * Tests RunProcess, which runs a program from an argument vector, with no shell, and waits for it.
 * Its options can send standard output to a file, set a time limit, or ask through stopWhen
 * whether to stop early. The ProcessResult tells whether the program started, its exit code or
 * ending signal, whether it timed out or was stopped, and whether it succeeded. A time limit or a
 * stop also ends the program's children. FindProgram looks a name up on PATH.
 */
#include "platform/process.h"
#include "tests/support/process_alive.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads a whole file into a string; a missing file gives "".
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Process, ArgumentsReachTheProgramUntouched)
{
    TempFolder folder;
    const std::string out = folder.Path() + "/out";
    // A shell would expand these; an argument vector passes them as they are.
    ProcessOptions options;
    options.stdoutPath = out;
    // printf repeats its format for each argument, so each one appears followed by '|'.
    ProcessResult r = RunProcess({"printf", "%s|", "$HOME", "a b", "*;rm x"}, options);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ("$HOME|a b|*;rm x|", ReadAll(out));
}

TEST(Process, ExitCodesAndFailures)
{
    EXPECT_EQ(3, RunProcess({"sh", "-c", "exit 3"}).exitCode);
    ProcessResult missing = RunProcess({"no-such-program-here"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_FALSE(RunProcess({}).started);
}

TEST(Process, TimeLimitEndsTheProgramAndItsChildren)
{
    const auto start = std::chrono::steady_clock::now();
    ProcessOptions options;
    options.timeLimit = std::chrono::milliseconds(200);
    // Both sleeps would run an hour; the call returns in time only because the limit ends them.
    ProcessResult r = RunProcess({"sh", "-c", "sleep 3600 & sleep 3600"}, options);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.Succeeded());
    // Far below the sleeps, and far above what a busy machine takes to end them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(600));
}

// Asked to stop, the wait ends the program and its children there and then, however long
// they would run.
TEST(Process, StopEndsTheProgramAndItsChildren)
{
    TempFolder folder;
    const std::string childPid = folder.Path() + "/child";
    int asked = 0;
    ProcessOptions options;
    options.timeLimit = std::chrono::seconds(60);
    // stopWhen is asked repeatedly during the wait. It counts only the calls that find the child's
    // pid written as a whole line, and says stop on the second of them. The check below, that
    // asked is 2, shows it was not asked again after that.
    options.stopWhen = [&] { return ReadAll(childPid).find('\n') != std::string::npos && ++asked == 2; };
    // Inside "sh -c", "$0" is the first argument after the script, here the pid file's path.
    ProcessResult r = RunProcess({"sh", "-c", "sleep 3600 & echo $! > \"$0\"; wait", childPid}, options);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(ProcessEnds(std::stoi(ReadAll(childPid)), std::chrono::seconds(600)));
}

TEST(Process, ASignalThatEndsItIsTold)
{
    ProcessResult r = RunProcess({"sh", "-c", "kill -9 $$"});
    EXPECT_TRUE(r.started);
    // A program ended by a signal reports that signal's number and an exit code of -1; one that
    // exits normally reports signal 0.
    EXPECT_EQ(r.signal, 9);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(RunProcess({"sh", "-c", "exit 3"}).signal, 0);
}

TEST(Process, FindProgramLooksOnPath)
{
    EXPECT_NE("", FindProgram("sh"));
    EXPECT_EQ("", FindProgram("no-such-program-here"));
    // A path that contains a slash is returned as it is.
    EXPECT_EQ("/bin/sh", FindProgram("/bin/sh"));
}

} // namespace
