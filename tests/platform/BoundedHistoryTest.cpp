#include "platform/foundation/BoundedHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::BoundedHistory;
using Numbers = std::vector<int>;

BoundedHistory<int> historyOf(size_t capacity, int count) {
    BoundedHistory<int> history(capacity);
    for (int n = 1; n <= count; ++n) history.add(n);
    return history;
}

TEST(BoundedHistoryTest, KeepsTheNewestRecordsAndCountsThemAll) {
    const struct {
        size_t capacity;
        int added;
        Numbers kept;
    } cases[] = {
        {4, 0, {}},  {4, 3, {1, 2, 3}}, {4, 4, {1, 2, 3, 4}}, {4, 5, {2, 3, 4, 5}}, {4, 11, {8, 9, 10, 11}},
        {1, 3, {3}}, {0, 3, {}},
    };
    for (const auto& c : cases) {
        const BoundedHistory<int> history = historyOf(c.capacity, c.added);
        const std::string name = std::to_string(c.added) + " into " + std::to_string(c.capacity);
        EXPECT_EQ(history.records(), c.kept) << name;
        EXPECT_EQ(Numbers(history.begin(), history.end()), c.kept) << name;
        EXPECT_EQ(history.total(), static_cast<uint64_t>(c.added)) << name;
        if (!c.kept.empty()) {
            EXPECT_EQ(history[0], c.kept.front()) << name;
            EXPECT_EQ(history.back(), c.kept.back()) << name;
        }
    }
}

TEST(BoundedHistoryTest, SinceGivesTheKeptRecordsNumberedAfter) {
    const BoundedHistory<int> history = historyOf(4, 10);  // keeps 7…10
    EXPECT_EQ(history.since(0), (Numbers{7, 8, 9, 10})) << "those that went are not made up";
    EXPECT_EQ(history.since(6), (Numbers{7, 8, 9, 10}));
    EXPECT_EQ(history.since(8), (Numbers{9, 10}));
    EXPECT_EQ(history.since(10), Numbers{});
    EXPECT_EQ(history.since(12), Numbers{});
}

TEST(BoundedHistoryTest, ShrinkingDropsTheOldestAndClearingStartsAgain) {
    BoundedHistory<int> history = historyOf(5, 7);  // keeps 3…7
    history.setCapacity(2);
    EXPECT_EQ(history.records(), (Numbers{6, 7}));
    EXPECT_EQ(history.total(), 7u);
    history.add(8);
    EXPECT_EQ(history.records(), (Numbers{7, 8}));
    history.setCapacity(3);
    history.add(9);
    history.add(10);
    EXPECT_EQ(history.records(), (Numbers{8, 9, 10}));
    history.clear();
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(history.total(), 0u);
    history.add(11);
    EXPECT_EQ(history.since(0), Numbers{11});
}

}  // namespace
