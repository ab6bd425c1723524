#include "VXKit/services/VXSimpleCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Cache = VXSimpleCache<std::string, std::string>;

// The keys whose objects the cache answers, among a..d.
std::vector<std::string> keysHeld(const Cache& cache) {
    std::vector<std::string> held;
    for (const char* key : {"a", "b", "c", "d"})
        if (cache.retrieveObjectForKey(key)) held.push_back(key);
    return held;
}

TEST(VXSimpleCacheTest, DropsTheLeastRecentlyStoredEntryWhenFull) {
    const struct {
        const char* what;
        std::vector<std::string> stores;
        std::vector<std::string> held;
    } cases[] = {
        // "a" is read after every store: reading is no use that keeps it.
        {"oldest stored dropped", {"a", "b", "c"}, {"b", "c"}},
        {"storing again makes it the newest", {"a", "b", "a", "c"}, {"a", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cache cache(2);
        for (const auto& key : c.stores) {
            cache.cacheObject(std::make_shared<std::string>(key), key);
            cache.retrieveObjectForKey("a");
        }
        EXPECT_EQ(keysHeld(cache), c.held);
        EXPECT_FALSE(cache.hasSpace());
    }
}

TEST(VXSimpleCacheTest, StoringAnExistingKeyReplacesItsObject) {
    Cache cache(2);
    cache.cacheObject(std::make_shared<std::string>("old"), "a");
    cache.cacheObject(std::make_shared<std::string>("new"), "a");
    EXPECT_EQ(*cache.retrieveObjectForKey("a"), "new");
    EXPECT_TRUE(cache.hasSpace());
}

TEST(VXSimpleCacheTest, ASizeOfZeroOrANullObjectOrKeyStoresNothing) {
    Cache empty(0);
    empty.cacheObject(std::make_shared<std::string>("x"), "a");
    EXPECT_EQ(empty.retrieveObjectForKey("a"), nullptr);
    EXPECT_FALSE(empty.hasSpace());

    Cache cache(1);
    cache.cacheObject(std::make_shared<std::string>("kept"), "a");
    cache.cacheObject(nullptr, "b");
    EXPECT_EQ(*cache.retrieveObjectForKey("a"), "kept");

    VXSimpleCache<std::shared_ptr<int>, std::string> byPointer(1);
    const auto key = std::make_shared<int>(1);
    byPointer.cacheObject(std::make_shared<std::string>("kept"), key);
    byPointer.cacheObject(std::make_shared<std::string>("x"), nullptr);
    EXPECT_EQ(*byPointer.retrieveObjectForKey(key), "kept");
}

}  // namespace
