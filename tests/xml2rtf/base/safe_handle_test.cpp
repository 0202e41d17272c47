#include "xml2rtf/base/safe_handle.h"
#include "xml2rtf/base/safe_list.h"

#include <gtest/gtest.h>

namespace {

// A verified class records its identity in its constructor, as the engine's classes do.
struct Recorded {
    Recorded() { TClassIdentity<Recorded>::Record(); }
    virtual ~Recorded() = default;
    int value = 5;
};
struct DerivedFromRecorded : Recorded {};

// A polymorphic class that never records: its handles are never verified.
struct Unrecorded {
    virtual ~Unrecorded() = default;
};
struct DerivedFromUnrecorded : Unrecorded {};

// Declared before any Recorded object exists, so it runs first in its own process.
TEST(SafeHandleDeathTest, NoTestBeforeTheFirstConstruction)
{
    EXPECT_EXIT(
        {
            // Not constructed through Recorded's constructor: memory that only looks like one.
            alignas(DerivedFromRecorded) unsigned char storage[sizeof(DerivedFromRecorded)];
            auto* fake = new (storage) Unrecorded;
            TSafeHandle<Recorded> handle(reinterpret_cast<Recorded*>(fake));
            bool recordedBefore = TClassIdentity<Recorded>::Recorded() != nullptr;
            handle.GetVerified();
            std::exit(recordedBefore ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SafeHandle, CopiesComparesAndSets)
{
    Recorded a, b;
    TSafeHandle<Recorded> h;
    EXPECT_FALSE(h);
    EXPECT_EQ(h.Get(), nullptr);
    TSafeHandle<Recorded> copy = h.Set(&a);
    EXPECT_EQ(copy, h);
    EXPECT_EQ(copy->value, 5);
    copy = TSafeHandle<Recorded>(&b);
    EXPECT_FALSE(copy == h);
}

TEST(SafeHandleDeathTest, ExactClassIsRequiredOnceRecorded)
{
    Recorded exact;
    DerivedFromRecorded derived;
    TSafeHandle<Recorded> good(&exact);
    EXPECT_EQ(good->value, 5);
    TSafeHandle<Recorded> bad(&derived);
    EXPECT_EQ(bad.Get(), &derived); // the plain form never tests
    EXPECT_DEATH((void)bad->value, "check failed");
}

TEST(SafeHandle, UnrecordedClassesAndPositionsAreNeverTested)
{
    DerivedFromUnrecorded derived;
    TSafeHandle<Unrecorded> handle(&derived);
    EXPECT_EQ(handle.GetVerified(), &derived);

    int a = 1;
    TSafeList<int> list;
    auto position = list.AddTail(&a);
    EXPECT_EQ(position->data, &a);
}

TEST(SafeHandleDeathTest, TextListHandlesAreVerified)
{
    struct DerivedTextList : DebugRtfXmlTextList {};
    DebugRtfXmlTextList list;
    TSafeHandle<DebugRtfXmlTextList> good(&list);
    EXPECT_EQ(good->GetCount(), 0);
    DerivedTextList derived;
    TSafeHandle<DebugRtfXmlTextList> bad(&derived);
    EXPECT_DEATH((void)bad->GetCount(), "check failed");
}

} // namespace
