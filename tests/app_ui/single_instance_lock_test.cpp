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

TEST(SingleInstanceLock, FallsBackToTmpAndNeverFollowsALink)
{
    {
        ScopedEnv env("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(CSingleInstanceLock::LockPath(), "/tmp/OzrelRIVIzEriz");
    }
    TempFolder runtime("runtime");
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().c_str());
    std::filesystem::create_symlink(runtime / "elsewhere", runtime / "OzrelRIVIzEriz");
    CSingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire());
    EXPECT_FALSE(std::filesystem::exists(runtime / "elsewhere"));
}

}  // namespace
