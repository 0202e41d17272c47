/*
 * Runs short scripts on CRtfValueStack and checks its slots, with At(0) as the top. The scripts
 * cover arithmetic between slots, popping when nothing was pushed, overflow after eight values,
 * division by zero, arctangent, and out-of-range indexes. It also checks the multiply-then-divide
 * pattern the layout uses for ratios.
 */
#include "xml2rtf/base/value_stack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Every script starts from a Reset stack so earlier values cannot leak in.
CRtfValueStack Fresh()
{
    CRtfValueStack s;
    s.Reset();
    return s;
}

TEST(ValueStack, OperationScripts)
{
    {
        CRtfValueStack s = Fresh();
        EXPECT_EQ(s.Pop(), 0.0);
    }
    {
        CRtfValueStack s = Fresh();
        s.PushInt(1), s.PushInt(2), s.PushInt(3);
        // SubPop(1) subtracts the top from slot 1 and pops. 2 − 3 gives −1 on top, with 1 below
        // it.
        s.SubPop(1);
        EXPECT_EQ(s.At(0), -1.0);
        EXPECT_EQ(s.At(1), 1.0);
    }
    {
        CRtfValueStack s = Fresh();
        for (int i = 1; i <= 9; ++i)
            s.PushInt(i);
        EXPECT_EQ(s.At(7), 2.0); // the first value is lost
        EXPECT_EQ(s.At(0), 9.0);
    }
    {
        CRtfValueStack s = Fresh();
        s.PushInt(6), s.PushInt(3);
        s.DivPop(1);
        EXPECT_EQ(s.At(0), 2.0);
        s.PushInt(3), s.PushInt(0);
        s.DivPop(1);
        EXPECT_TRUE(std::isinf(s.At(0)));
    }
    {
        CRtfValueStack s = Fresh();
        s.PushInt(1), s.PushInt(-1);
        s.ArcTanPop();
        // ArcTanPop divides the lower value by the top without using quadrants. 1 / −1 gives −π/4,
        // and 1 / 0 gives infinity, whose arctangent is π/2.
        EXPECT_DOUBLE_EQ(s.At(0), -std::numbers::pi / 4); // not 3pi/4
        s.PushInt(1), s.PushInt(0);
        s.ArcTanPop();
        EXPECT_DOUBLE_EQ(s.At(0), std::numbers::pi / 2);
    }
    {
        CRtfValueStack s = Fresh();
        for (int i = 7; i >= 0; --i)
            s.PushInt(i); // slot i = i
        // A pop shifts each slot up by one and leaves the bottom slot unchanged. So 7 appears in
        // both slots 6 and 7.
        EXPECT_EQ(s.Pop(), 0.0);
        const double expected[] = {1, 2, 3, 4, 5, 6, 7, 7};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(s.At(i), expected[i]) << i;
    }
}

TEST(ValueStack, RatioPatternAndFunctions)
{
    // (a x b) / (c x d) as the layout computes its ratios.
    CRtfValueStack s = Fresh();
    s.PushInt(3);
    // At returns a reference, so the top can be scaled in place. 3 × 5 = 15 and 4 × 2 = 8, and
    // DivPop then leaves 15/8.
    s.At(0) *= 5;
    s.PushInt(4);
    s.At(0) *= 2;
    s.DivPop(1);
    EXPECT_DOUBLE_EQ(s.Pop(), 15.0 / 8.0);

    s.Reset();
    s.Push(2.5), s.PushOne();
    // Add(1) adds the top to slot 1 without popping: 2.5 + 1 = 3.5. AddPop(1) adds and pops,
    // giving 3.5 + 1 = 4.5.
    s.Add(1);
    EXPECT_EQ(s.At(1), 3.5);
    s.AddPop(1);
    EXPECT_EQ(s.At(0), 4.5);
    s.PushInt(2);
    s.MulPop(1);
    EXPECT_EQ(s.At(0), 9.0);
    s.PushInt(-4);
    s.Exchange(1);
    EXPECT_EQ(s.At(0), 9.0);
    EXPECT_EQ(s.At(1), -4.0);
    s.Exchange(1);
    s.Abs();
    EXPECT_EQ(s.At(0), 4.0);
    s.Push(0.0);
    // Cos and Sin replace the top: cos 0 = 1, then sin 1.
    s.Cos();
    EXPECT_EQ(s.At(0), 1.0);
    s.Sin();
    EXPECT_DOUBLE_EQ(s.At(0), std::sin(1.0));
}

TEST(ValueStackDeathTest, BadIndexStops)
{
    CRtfValueStack s = Fresh();
    // There are eight slots, so index 8 fails the check, and so does a negative slot.
    EXPECT_DEATH(s.At(8), "check failed");
    EXPECT_DEATH(s.AddPop(-1), "check failed");
}

} // namespace
