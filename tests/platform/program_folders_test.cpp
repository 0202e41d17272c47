#include "platform/program_folders.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(ProgramFolders, OverridesAndDefaults)
{
    auto root = std::filesystem::temp_directory_path() / ("folders-" + std::to_string(::getpid()));
    {
        ScopedEnv state("RIVIZERIZ_STATE_DIR", nullptr);
        ScopedEnv xdg("XDG_STATE_HOME", root.c_str());
        EXPECT_EQ(StateFolder(), (root / "rivizeriz").string());
        EXPECT_TRUE(std::filesystem::is_directory(root / "rivizeriz")); // created when missing
    }
    {
        ScopedEnv state("RIVIZERIZ_STATE_DIR", nullptr);
        ScopedEnv xdg("XDG_STATE_HOME", nullptr);
        ScopedEnv home("HOME", root.c_str());
        EXPECT_EQ(StateFolder(), (root / ".local/state/rivizeriz").string());
        ScopedEnv config("RIVIZERIZ_CONFIG_DIR", nullptr);
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(ConfigFolder(), (root / ".config/rivizeriz").string());
    }
    {
        ScopedEnv state("RIVIZERIZ_STATE_DIR", (root / "own").c_str());
        EXPECT_EQ(StateFolder(), (root / "own").string());
        ScopedEnv program("RIVIZERIZ_PROGRAM_DIR", "/opt/x");
        EXPECT_EQ(ProgramFolder(), "/opt/x");
    }
    {
        ScopedEnv program("RIVIZERIZ_PROGRAM_DIR", nullptr);
        // The folder of this test program.
        EXPECT_EQ(ProgramFolder(), std::filesystem::canonical("/proc/self/exe").parent_path().string());
    }
    std::filesystem::remove_all(root);
}

} // namespace
