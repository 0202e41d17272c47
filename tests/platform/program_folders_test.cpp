/*
 * Checks how StateFolder, ConfigFolder and ProgramFolder choose their paths from environment
 * variables, each block setting its variables through ScopedEnv, where a null value stands for an
 * unset one. The first test walks the fallbacks: the program's own variable, then the XDG one,
 * then a path under HOME, and for ProgramFolder the test executable's folder. The second pins the
 * mode of the folders StateFolder creates under a known umask.
 */
#include "platform/program_folders.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ProgramFolders, OverridesAndDefaults)
{
    // The process id keeps concurrent runs apart, and the folder is never made here, so the
    // directory check below shows StateFolder created it.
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
        // With neither state variable set, the path falls back to HOME plus
        // .local/state/rivizeriz, and the config folder likewise to .config/rivizeriz.
        EXPECT_EQ(StateFolder(), (root / ".local/state/rivizeriz").string());
        ScopedEnv config("RIVIZERIZ_CONFIG_DIR", nullptr);
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(ConfigFolder(), (root / ".config/rivizeriz").string());
    }
    {
        // The program's own variable is used as given, with no rivizeriz appended.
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
    // EXPECT failures do not leave the test, so this cleanup runs even after a failed check.
    std::filesystem::remove_all(root);
}

// Folders the program makes for its state are its user's only, whatever the umask; a folder
// that is there already keeps its mode.
TEST(ProgramFolders, TheStateFolderIsMadeForItsOwnerOnly)
{
    namespace fs = std::filesystem;
    const fs::path root = TestScratchRoot() / ("state-mode-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "there");
    // The existing folder gets 0750, so a StateFolder that reset its mode would show in the check
    // at the end.
    fs::permissions(root / "there", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // Under umask 022 a plain mkdir would give 0755, and the checks made after the umask is
    // restored expect 0700 on every level StateFolder made.
    const mode_t umaskBefore = ::umask(022);
    {
        ScopedEnv state("RIVIZERIZ_STATE_DIR", nullptr);
        ScopedEnv xdg("XDG_STATE_HOME", (root / "home/.local/state").c_str());
        EXPECT_EQ(StateFolder(), (root / "home/.local/state/rivizeriz").string());
    }
    {
        ScopedEnv state("RIVIZERIZ_STATE_DIR", (root / "there").c_str());
        StateFolder();
    }
    ::umask(umaskBefore);
    for (const char* made : {"home", "home/.local", "home/.local/state", "home/.local/state/rivizeriz"})
        EXPECT_EQ(fs::status(root / made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(root / "there").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::remove_all(root);
}

} // namespace
