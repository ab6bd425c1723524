#include "VXKit/services/VXFlagCache.h"

#include "platform/foundation/ProcessTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using Flags = VXFlagCache<platform::ProcessID>;

TEST(VXFlagCacheTest, ARaisedFlagRefusesTheNextRaiseUntilLowered) {
    Flags flags;
    EXPECT_TRUE(flags.raiseFlagForKey(7));
    EXPECT_FALSE(flags.raiseFlagForKey(7));
    EXPECT_TRUE(flags.raiseFlagForKey(8));
    flags.lowerFlagForKey(7);
    EXPECT_TRUE(flags.raiseFlagForKey(7));
    flags.lowerFlagForKey(99);  // unknown: nothing happens
    EXPECT_TRUE(flags.raiseFlagForKey(99));
}

TEST(VXFlagCacheTest, DiscardingForgetsOnlyALoweredFlag) {
    Flags flags;
    EXPECT_TRUE(flags.raiseFlagForKey(1));
    flags.discardFlagIfNotRaised(1);
    EXPECT_FALSE(flags.raiseFlagForKey(1));  // kept: still raised
    flags.lowerFlagForKey(1);
    flags.discardFlagIfNotRaised(1);
    EXPECT_TRUE(flags.raiseFlagForKey(1));
    flags.discardFlagIfNotRaised(2);  // no flag: nothing happens
    EXPECT_TRUE(flags.raiseFlagForKey(2));
}

TEST(VXFlagCacheTest, OfThreadsRaisingOneKeyAtOnceExactlyOneSucceeds) {
    for (int round = 0; round < 20; ++round) {
        Flags flags;
        std::atomic<int> raised{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                if (flags.raiseFlagForKey(42)) ++raised;
                flags.discardFlagIfNotRaised(42);
            });
        go.store(true);
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(raised.load(), 1);
    }
}

}  // namespace
