#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/ui/single_instance_lock.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SingleInstanceLock, OnlyOneHolderAtATime)
{
    TempFolder runtime("runtime");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    EXPECT_EQ(CSingleInstanceLock::LockPath(), runtime / "OzrelRIVIzEriz");
    std::optional<CSingleInstanceLock> first(std::in_place);
    ASSERT_TRUE(first->Acquire());
    CSingleInstanceLock second;
    EXPECT_FALSE(second.Acquire());
    first.reset();
    EXPECT_TRUE(second.Acquire());
}

// Without a runtime folder the lock is the user's still, in the program's state folder: in /tmp
// another user's copy, or another checkout's, would meet it.
TEST(SingleInstanceLock, FallsBackToTheStateFolderAndNeverFollowsALink)
{
    {
        TempFolder state("state");
        ScopedEnv stateDir("RIVIZERIZ_STATE_DIR", state.Path().c_str());
        ScopedEnv env("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(CSingleInstanceLock::LockPath(), state / "OzrelRIVIzEriz");
    }
    TempFolder runtime("runtime");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    std::filesystem::create_symlink(runtime / "elsewhere", runtime / "OzrelRIVIzEriz");
    CSingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire());
    EXPECT_FALSE(std::filesystem::exists(runtime / "elsewhere"));
}

}  // namespace
