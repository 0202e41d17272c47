/*
 * Tests TSafeList, a doubly linked list of element pointers. The first test applies random
 * operations to the list and to a std::list<int*> reference model, then compares the two. The
 * other tests cover edge cases: inserting with an empty position, Find resuming after a position,
 * unlinked nodes keeping their element, RemoveAll leaving elements alone, TRectList copying its
 * rectangles, and check failures on misuse. ExpectInvariants walks the list in both directions
 * after each change. PositionAt reaches a node by stepping from the head.
 */
#include "xml2rtf/base/safe_list.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <random>
#include <vector>

namespace {

using IntList = TSafeList<int>;
using Pos = IntList::Position;

// Head, tail, count and back links agree, walking both ways.
void ExpectInvariants(const IntList& list, const std::list<int*>& model)
{
    // These are ASSERTs because a wrong count makes the walks below meaningless. An ASSERT leaves
    // only this helper, so the random test checks HasFatalFailure afterwards.
    ASSERT_EQ(list.GetCount(), static_cast<int32_t>(model.size()));
    ASSERT_EQ(list.IsEmpty(), model.empty());
    if (model.empty()) {
        EXPECT_FALSE(list.GetHeadPosition());
        EXPECT_FALSE(list.GetTailPosition());
        return;
    }
    // The model is not empty here, so both end positions exist. The head must have no back link
    // and the tail no forward link.
    EXPECT_EQ(list.GetHeadPosition().Get()->prev, nullptr);
    EXPECT_EQ(list.GetTailPosition().Get()->next, nullptr);
    EXPECT_EQ(list.GetHead(), model.front());
    EXPECT_EQ(list.GetTail(), model.back());
    std::vector<int*> forward, backward;
    for (Pos p = list.GetHeadPosition(); p;) {
        IntList::Node* node = p.Get();
        // The next node's back link is checked before GetNext moves p past this node.
        if (node->next) {
            EXPECT_EQ(node->next->prev, node);
        }
        // GetNext returns the element at p and moves p to the following node. It is null after the
        // tail, which ends the loop.
        forward.push_back(list.GetNext(p));
    }
    for (Pos p = list.GetTailPosition(); p;)
        backward.push_back(list.GetPrev(p));
    EXPECT_EQ(forward, std::vector<int*>(model.begin(), model.end()));
    EXPECT_EQ(backward, std::vector<int*>(model.rbegin(), model.rend()));
}

// index must be below the count. Stepping past the tail would pass a null position to GetNext,
// which the death test shows stops the process.
Pos PositionAt(const IntList& list, size_t index)
{
    Pos p = list.GetHeadPosition();
    while (index--)
        list.GetNext(p);
    return p;
}

TEST(SafeList, MatchesReferenceModelUnderRandomOperations)
{
    std::vector<int> values(16);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int>(i);
    // The fixed seed makes every run repeat the same 50 rounds of 200 steps, so a failure
    // reproduces.
    std::mt19937 random(20261215);
    for (int round = 0; round < 50; ++round) {
        IntList list;
        std::list<int*> model;
        for (int step = 0; step < 200; ++step) {
            // With only 16 distinct pointers the list soon holds duplicates. This exercises Remove
            // and Find on repeated elements.
            int* element = &values[random() % values.size()]; // repeats on purpose
            size_t index = model.empty() ? 0 : random() % model.size();
            switch (random() % 7) {
            case 0:
                list.AddTail(element);
                model.push_back(element);
                break;
            case 1:
                list.AddHead(element);
                model.push_front(element);
                break;
            case 2:
                if (model.empty()) {
                    // An empty position inserts at the head, matching the model's push_front.
                    list.InsertBefore({}, element);
                    model.push_front(element);
                } else {
                    list.InsertBefore(PositionAt(list, index), element);
                    model.insert(std::next(model.begin(), static_cast<long>(index)), element);
                }
                break;
            case 3:
                if (model.empty()) {
                    list.InsertAfter({}, element);
                    model.push_back(element);
                } else {
                    list.InsertAfter(PositionAt(list, index), element);
                    // Inserting after node index is inserting at index + 1 in the model. For
                    // example, index 0 of [a, b] gives [a, x, b].
                    model.insert(std::next(model.begin(), static_cast<long>(index) + 1), element);
                }
                break;
            case 4: {
                // Remove returns the element when it is present and nullptr when not. It takes
                // only the first occurrence, as std::find does on the model.
                int* removed = list.Remove(element);
                auto it = std::find(model.begin(), model.end(), element);
                EXPECT_EQ(removed, it == model.end() ? nullptr : element);
                if (it != model.end())
                    model.erase(it);
                break;
            }
            case 5:
                if (!model.empty()) {
                    list.Unlink(PositionAt(list, index));
                    model.erase(std::next(model.begin(), static_cast<long>(index)));
                }
                break;
            case 6:
                // RemoveAll happens in about one step of 70 (1/7 × 1/10), so lists grow long
                // between clears.
                if (random() % 10 == 0) {
                    list.RemoveAll();
                    model.clear();
                }
                break;
            }
            ExpectInvariants(list, model);
            // One mismatch would otherwise be reported again in each of the remaining steps. This
            // stops the whole test at the first fatal failure.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(SafeList, InsertWithoutPositionAndEdges)
{
    int a = 1, b = 2, c = 3;
    IntList list;
    // On an empty list, the single inserted node is both head and tail.
    Pos p = list.InsertBefore({}, &a);
    EXPECT_EQ(list.GetHeadPosition(), p);
    EXPECT_EQ(list.GetTailPosition(), p);
    list.InsertAfter({}, &b); // as AddTail
    list.InsertBefore({}, &c); // as AddHead
    ExpectInvariants(list, {&c, &a, &b});

    IntList other;
    other.InsertAfter({}, &a);
    ExpectInvariants(other, {&a});
    other.Unlink(other.GetHeadPosition());
    ExpectInvariants(other, {});
    other.Unlink({}); // null does nothing
    other.AddTail(IntList()); // an empty list appends nothing
    ExpectInvariants(other, {});
    other.AddTail(list);
    ExpectInvariants(other, {&c, &a, &b});
    ExpectInvariants(list, {&c, &a, &b}); // the source is unchanged
}

TEST(SafeList, FindStartsAfterTheGivenPosition)
{
    int a = 1, b = 2;
    IntList list;
    Pos first = list.AddTail(&a);
    list.AddTail(&b);
    Pos second = list.AddTail(&a);
    EXPECT_EQ(list.Find(&a), first);
    // Find with a position searches only after it. After first it finds the second &a. After
    // second it finds nothing, even for &b, which stands earlier.
    EXPECT_EQ(list.Find(&a, first), second);
    EXPECT_FALSE(list.Find(&a, second));
    EXPECT_FALSE(list.Find(&b, second));
    // Remove takes the first occurrence only.
    EXPECT_EQ(list.Remove(&a), &a);
    EXPECT_EQ(list.GetHead(), &b);
    // Remove took the head copy of &a. The later copy keeps its own node, so the tail position is
    // unchanged.
    EXPECT_EQ(list.GetTailPosition(), second);
    int absent = 3;
    EXPECT_EQ(list.Remove(&absent), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(SafeList, RetiredNodesKeepTheirElement)
{
    int a = 1, b = 2, c = 3;
    IntList list;
    list.AddTail(&a);
    Pos middle = list.AddTail(&b);
    list.AddTail(&c);
    Pos kept = middle;
    list.Unlink(middle);
    ExpectInvariants(list, {&a, &c});
    // A position taken before the unlink still reads its element.
    EXPECT_EQ(list.GetNext(kept), &b);
    // A retired node is not handed out again.
    Pos fresh = list.AddTail(&b);
    EXPECT_NE(fresh.Get(), middle.Get());
}

TEST(SafeList, RemoveAllLeavesElementsAlone)
{
    // The element is on the heap and is added twice. The check after the scope shows that neither
    // RemoveAll nor the list's destruction deletes it.
    auto* owned = new int(7);
    {
        IntList list;
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
        list.AddTail(owned);
        list.AddTail(owned);
        list.RemoveAll();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_FALSE(list.GetHeadPosition());
    }
    EXPECT_EQ(*owned, 7); // still alive after the list is gone
    delete owned;
}

TEST(SafeList, RectListOwnsItsCopies)
{
    TRectList<> rects;
    CRect r(1, 2, 3, 4);
    // AddTail takes the rectangle by value. Changing r afterwards does not reach the copy the list
    // holds.
    auto p = rects.AddTail(r);
    r.left = 100;
    EXPECT_EQ(*p.Get()->data, CRect(1, 2, 3, 4)); // a copy, released with the list
    EXPECT_EQ(rects.GetCount(), 1);
}

TEST(SafeListDeathTest, AddingAListToItselfStops)
{
    int a = 1;
    IntList list;
    list.AddTail(&a);
    // Appending a list to itself is refused with a check failure.
    EXPECT_DEATH(list.AddTail(list), "check failed");
}

TEST(SafeListDeathTest, StepsWithoutAPositionStop)
{
    IntList list;
    Pos none;
    // Both a step from a null position and GetHead on an empty list stop the process. Death tests
    // run each one in a child process.
    EXPECT_DEATH(list.GetNext(none), "check failed");
    EXPECT_DEATH(list.GetHead(), "check failed");
}

} // namespace
