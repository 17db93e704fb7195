/*
 * Checks a list's handling of bad indices, freed slots and stable sorting, and the pool that lends
 * lists out through PooledList handles, by comparing contents, raw buffer slots, addresses and
 * allocation counts.
 */
#include "foundation/SharedList.h"
#include "support/Engine.h"

namespace veldrane {
namespace {

using testing::ElementsAre;

std::vector<int> Items(const SharedList<int>& list) { return {list.begin(), list.end()}; }

TEST(SharedList, IgnoresBadIndicesAndClearsFreedSlots) {
    SharedList<int> list;
    EXPECT_FALSE(list.Remove(1));
    for (const int item : {1, 2, 1}) list.Add(item);
    // The list is 1, 2, 1 here, so index 3 equals its size and the insert appends.
    list.Insert(3, 4);
    list.Insert(0, 5);
    // Five items now, 5, 1, 2, 1, 4: index 6 is past the end and ignored, as is 5 in RemoveAt.
    list.Insert(6, 9);
    list.RemoveAt(5);
    list.RemoveAt(-1);
    EXPECT_TRUE(list.Remove(1));
    EXPECT_THAT(Items(list), ElementsAre(5, 2, 1, 4));
    EXPECT_EQ(list[-1], 0);
    EXPECT_EQ(list[4], 0);
    // Slot 4 held the 4 until Remove moved the tail down over the first 1.
    EXPECT_EQ(list.buffer[4], 0);
}

TEST(SharedList, SortIsStable) {
    SharedList<int> list;
    for (const int item : {21, 31, 32, 22, 33, 11}) list.Add(item);
    list.Sort([](int left, int right) { return left / 10 - right / 10; });
    EXPECT_THAT(Items(list), ElementsAre(11, 21, 22, 31, 32, 33));
}

TEST(SharedList, WarmPoolsAllocateNothingAndAreLastInFirstOut) {
    const SharedList<int>* returnedLast = nullptr;
    const auto use = [&] {
        PooledList<int> first = SharedList<int>::GetList();
        PooledList<int> second = SharedList<int>::GetList();
        for (int i = 0; i < 256; ++i) first->Add(i + 1);
        second->Add(1);
        EXPECT_EQ((*first)[255], 256);
        EXPECT_EQ(second->buffer[1], 0);
        // second goes back here and first when the lambda ends, so the next run's first is the
        // list that has already grown to 256 items.
        SharedList<int>::PutList(second);
        returnedLast = first.get();
    };
    use();
    const size_t allocations = test::AllocationCount();
    use();
    EXPECT_EQ(test::AllocationCount(), allocations);
    EXPECT_EQ(SharedList<int>::GetList().get(), returnedLast);
}

}  // namespace
}  // namespace veldrane
