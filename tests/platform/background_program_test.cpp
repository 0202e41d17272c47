#include "platform/background_program.h"
#include "tests/support/process_alive.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A shell with a child of its own, both writing their pids into the folder; with ignoreTerm
// both ignore SIGTERM, as a program busy with a file may.
class Family {
public:
    explicit Family(bool ignoreTerm)
    {
        std::ofstream(m_dir / "family") << "#!/bin/sh\n"
                                        << (ignoreTerm ? "trap '' TERM\n" : "")
                                        << "sleep 600 &\n"
                                           "echo $! > \"$(dirname \"$0\")/child.pid\"\n"
                                           "echo $$ > \"$(dirname \"$0\")/shell.pid\"\n"
                                           "wait\n";
        std::filesystem::permissions(m_dir / "family", std::filesystem::perms::owner_all);
    }
    std::string Program() const { return m_dir / "family"; }
    // Both pids, once the family is up.
    bool Read(pid_t& shell, pid_t& child) const
    {
        for (const auto guard = std::chrono::steady_clock::now() + 600s; std::chrono::steady_clock::now() < guard;) {
            std::ifstream s(m_dir / "shell.pid"), c(m_dir / "child.pid");
            if (s >> shell && c >> child)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

private:
    TempFolder m_dir{"family"};
};

class StopEnds : public ::testing::TestWithParam<bool> {};

TEST_P(StopEnds, TheProgramAndItsChildren)
{
    Family family(GetParam());
    CBackgroundProgram program;
    ASSERT_TRUE(program.Start({family.Program()}));
    pid_t shell = 0, child = 0;
    ASSERT_TRUE(family.Read(shell, child));
    EXPECT_TRUE(program.Running());
    program.Stop(200ms);
    EXPECT_FALSE(ProcessRuns(shell));
    EXPECT_FALSE(ProcessRuns(child));
    EXPECT_FALSE(program.Running());
}

INSTANTIATE_TEST_SUITE_P(TermHonouredOrIgnored, StopEnds, ::testing::Bool());

// However this process ends without Stop, nothing it started in the background stays.
enum class End { Exit, Kill };

class EndsWithThisProcess : public ::testing::TestWithParam<End> {};

TEST_P(EndsWithThisProcess, HoweverItEnds)
{
    Family family(/*ignoreTerm=*/true);
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        auto* program = new CBackgroundProgram;
        pid_t shell = 0, child = 0;
        if (!program->Start({family.Program()}) || !family.Read(shell, child))
            ::_exit(1);
        if (GetParam() == End::Kill)
            ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the program did not start";
    pid_t shell = 0, child = 0;
    ASSERT_TRUE(family.Read(shell, child));
    EXPECT_TRUE(ProcessEnds(shell, 600s));
    EXPECT_TRUE(ProcessEnds(child, 600s));
}

INSTANTIATE_TEST_SUITE_P(ExitOrKill, EndsWithThisProcess, ::testing::Values(End::Exit, End::Kill),
                         [](const ::testing::TestParamInfo<End>& info) {
                             return info.param == End::Exit ? "Exit" : "Kill";
                         });

// The guard holds no copy of this process's descriptors: a pipe closed here reaches its end at
// once, as a child reading it (an interpreter on its input) must see.
TEST(BackgroundProgram, KeepsNoDescriptorOfThisProcessOpen)
{
    int fds[2];
    // Close-on-exec, so that only a forked copy of this process could hold it.
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    CBackgroundProgram program;
    ASSERT_TRUE(program.Start({"sleep", "600"}));
    ::close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 5000), 1);
    char byte;
    EXPECT_EQ(::read(fds[0], &byte, 1), 0);
    ::close(fds[0]);
}

TEST(BackgroundProgram, TellsWhenItHasEndedOrNeverStarted)
{
    CBackgroundProgram program;
    EXPECT_FALSE(program.Start({"/nonexistent/program"}));
    EXPECT_FALSE(program.Running());
    ASSERT_TRUE(program.Start({"true"}));
    for (const auto guard = std::chrono::steady_clock::now() + 600s;
         program.Running() && std::chrono::steady_clock::now() < guard;)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(program.Running());
    program.Stop(1s);
}

} // namespace
