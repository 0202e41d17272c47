/*
 * Checks CRect's intersection, union, emptiness, containment, size and equality against worked
 * cases. Going by the expected results, a rectangle is left, top, right, bottom, with the right
 * and bottom edges outside it. So it is empty unless right exceeds left and bottom exceeds top.
 */
#include "platform/rect.h"

#include <gtest/gtest.h>

namespace {

struct PairCase {
    CRect a, b;
    CRect intersection, unionRect;
};

TEST(Rect, IntersectionAndUnionTable)
{
    // Each row is a, b, their intersection and their union. An empty intersection is expected as
    // all zeros: {0,0,10,10} with {10,0,20,10}, whose edges would give {10,0,10,10}, must come out
    // {0,0,0,0}.
    const PairCase cases[] = {
        // overlapping
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
        // one inside the other
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
        // touching edges share no area: all-zero intersection
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},
        // disjoint
        {{0, 0, 1, 1}, {5, 5, 6, 6}, {0, 0, 0, 0}, {0, 0, 6, 6}},
        // empty operand is ignored by the union
        {{0, 0, 0, 10}, {3, 3, 7, 7}, {0, 0, 0, 0}, {3, 3, 7, 7}},
        {{3, 3, 7, 7}, {8, 8, 8, 9}, {0, 0, 0, 0}, {3, 3, 7, 7}},
        // two empty operands give all zero
        {{5, 5, 5, 5}, {9, 9, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        // negative coordinates
        {{-10, -10, 0, 0}, {-5, -20, 5, -5}, {-5, -10, 0, -5}, {-10, -20, 5, 0}},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(CRect::Intersection(c.a, c.b), c.intersection);
        // Intersection is checked in both orders, union only as a then b.
        EXPECT_EQ(CRect::Intersection(c.b, c.a), c.intersection);
        EXPECT_EQ(CRect::Union(c.a, c.b), c.unionRect);
    }
}

TEST(Rect, EmptinessAndPointInside)
{
    EXPECT_TRUE(CRect().IsEmpty());
    EXPECT_TRUE(CRect(0, 0, 0, 5).IsEmpty());
    EXPECT_TRUE(CRect(0, 0, 5, 0).IsEmpty());
    EXPECT_TRUE(CRect(5, 0, 0, 5).IsEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsEmpty());
    // Extremes cannot overflow the emptiness test.
    EXPECT_FALSE(CRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX).IsEmpty());

    const CRect r(10, 20, 30, 40);
    // Points on each edge: left and top are inside, right and bottom are not, and one short of
    // left or top is outside.
    struct { int x, y; bool inside; } points[] = {
        {10, 20, true}, {29, 39, true}, {30, 20, false}, {10, 40, false}, {9, 25, false}, {15, 19, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(r.Contains(p.x, p.y), p.inside) << p.x << "," << p.y;
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
}

TEST(Rect, EqualityComparesAllEdges)
{
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(1, 2, 3, 4));
    EXPECT_NE(CRect(1, 2, 3, 4), CRect(1, 2, 3, 5));
    EXPECT_NE(CRect(0, 0, 0, 0), CRect(1, 1, 1, 1)); // both empty, still different
}

} // namespace
