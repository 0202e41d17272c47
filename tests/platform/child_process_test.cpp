/*
 * Tests a wrapper that starts a program from an argument vector, writes to its input and reads
 * whole lines from its output. ReadLine takes an absolute steady-clock deadline, built here with
 * In, and returns false when no whole line has come by then or the output has ended. Kill and
 * Finish end the program, and Running tells whether it is still alive.
 */
#include "platform/child_process.h"
#include "tests/support/process_alive.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Turns a duration from now into the absolute deadline that ReadLine expects.
std::chrono::steady_clock::time_point In(std::chrono::milliseconds d)
{
    return std::chrono::steady_clock::now() + d;
}

TEST(ChildProcess, LinesGoBothWays)
{
    CChildProcess cat;
    ASSERT_TRUE(cat.Start({"cat"}));
    EXPECT_TRUE(cat.Write("first\nsecond\nthi"));
    std::string line;
    // The 600s deadlines only bound a hung test; a working cat answers at once.
    ASSERT_TRUE(cat.ReadLine(line, In(600s)));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(cat.ReadLine(line, In(600s)));
    EXPECT_EQ(line, "second");
    // A line is handed out only once it is whole.
    EXPECT_FALSE(cat.ReadLine(line, In(50ms)));
    EXPECT_TRUE(cat.Write("rd\n"));
    ASSERT_TRUE(cat.ReadLine(line, In(600s)));
    EXPECT_EQ(line, "third");
    cat.Finish(5s);
    EXPECT_FALSE(cat.Running());
}

TEST(ChildProcess, AnEndedProgramFailsReadsAndWritesWithoutASignal)
{
    CChildProcess done;
    ASSERT_TRUE(done.Start({"sh", "-c", "echo bye"}));
    std::string line;
    ASSERT_TRUE(done.ReadLine(line, In(600s)));
    EXPECT_EQ(line, "bye");
    EXPECT_FALSE(done.ReadLine(line, In(600s)));
    // Its input is gone: writing must fail, not end this program with SIGPIPE.
    bool failed = false;
    // The pipe may take some writes before the closed input shows, so up to 100 writes of 64 KiB
    // are tried until one fails.
    for (int i = 0; i < 100 && !failed; ++i)
        failed = !done.Write(std::string(65536, 'x'));
    EXPECT_TRUE(failed);
}

TEST(ChildProcess, KillEndsTheProgramAndItsChildren)
{
    CChildProcess shell;
    // The shell prints its background sleep's pid as the first line, read below.
    ASSERT_TRUE(shell.Start({"sh", "-c", "sleep 3600 & echo $!; wait"}));
    std::string child;
    ASSERT_TRUE(shell.ReadLine(child, In(600s)));
    const auto started = std::chrono::steady_clock::now();
    shell.Kill();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 600s);
    EXPECT_FALSE(shell.Running());
    // The background sleep was in the same group.
    EXPECT_TRUE(ProcessEnds(std::stoi(child), 600s));
}

TEST(ChildProcess, MissingProgramDoesNotStart)
{
    CChildProcess none;
    EXPECT_FALSE(none.Start({"no-such-program-here"}));
    EXPECT_FALSE(none.Start({}));
    EXPECT_FALSE(none.Running());
    EXPECT_FALSE(none.Write("x"));
    std::string line;
    EXPECT_FALSE(none.ReadLine(line, In(10ms)));
}

} // namespace
