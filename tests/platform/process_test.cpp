#include "platform/process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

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
    ProcessResult r = RunProcess({"sh", "-c", "sleep 30 & sleep 30"}, options);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(Process, FindProgramLooksOnPath)
{
    EXPECT_NE("", FindProgram("sh"));
    EXPECT_EQ("", FindProgram("no-such-program-here"));
    EXPECT_EQ("/bin/sh", FindProgram("/bin/sh"));
}

} // namespace
