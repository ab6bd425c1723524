#include "VXKit/foundation/VXURLExtensions.h"

#include "tests/platform/ScratchFolder.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::URL;
using platform::test::ScratchFolder;

class VXURLExtensionsTest : public testing::Test {
protected:
    VXURLExtensionsTest() {
        fs::create_directories(scratch / "With Space");
        ScratchFolder::writeText(scratch / "With Space" / "notes #1.txt", "12345");
    }

    ScratchFolder scratch;
    const fs::path file = scratch / "With Space" / "notes #1.txt";
};

TEST_F(VXURLExtensionsTest, ReachabilityAndSize) {
    const struct {
        std::string address;
        bool reachable, fileOnly, folderOnly;
        std::optional<uint64_t> size;
    } cases[] = {
        {URL::fileURL(file).string(), true, true, false, 5},
        {URL::fileURL(scratch / "With Space").string(), true, false, true, std::nullopt},
        {URL::fileURL(scratch / "missing").string(), false, false, false, std::nullopt},
        {"https://example.com" + URL::fileURL(file).string().substr(7), false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const URL url = URL::make(c.address).value();
        EXPECT_EQ(isReachableFileOrDirectoryURL(url), c.reachable);
        EXPECT_EQ(isReachableFileOnlyURL(url), c.fileOnly);
        EXPECT_EQ(isReachableDirectoryOnlyURL(url), c.folderOnly);
        EXPECT_EQ(fileSize(url), c.size);
    }
}

TEST_F(VXURLExtensionsTest, ItemsInTheSessionsTrash) {
    platform::sim::Session session;
    const fs::path trash = session.home() / ".Trash";
    fs::create_directories(trash / "old");
    const struct {
        fs::path path;
        bool trashed;
    } cases[] = {
        {trash / "old" / "notes.txt", true},
        {trash / "old", true},
        {trash, false},  // the trash itself is not in the trash
        {session.home() / ".Trash2" / "notes.txt", false},
        {trash / ".." / "Desktop" / "notes.txt", false},
        {file, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isTrashedFile(URL::fileURL(c.path)), c.trashed) << c.path;
    EXPECT_FALSE(isTrashedFile(*URL::make("https://example.com/.Trash/x")));
}

TEST_F(VXURLExtensionsTest, ParentsRunUpToTheRoot) {
    const URL url = *URL::make(URL::fileURL(scratch / "With Space").string() + "/./x/../notes%20%231.txt");
    EXPECT_EQ(parentURL(url), URL::fileURL(scratch / "With Space"));
    const std::vector<URL> chain = allParentURLs(url);
    ASSERT_GE(chain.size(), 3u);
    EXPECT_EQ(chain.front(), URL::fileURL(file));
    EXPECT_EQ(chain.back().string(), "file:///");
    EXPECT_EQ(parentURL(chain.back()), std::nullopt);
    EXPECT_EQ(allParentURLs(URL::fileURL(scratch / "missing")), std::vector<URL>{URL::fileURL(scratch / "missing")});
}

TEST_F(VXURLExtensionsTest, RemovingAFileTakesItsFolderOnlyWhenNothingIsLeft) {
    removeFileAndParentIfEmpty(URL::fileURL(file));
    EXPECT_FALSE(fs::exists(scratch / "With Space"));

    fs::create_directories(scratch / "kept" / "inner");
    ScratchFolder::writeText(scratch / "kept" / ".hidden", "");
    removeFileAndParentIfEmpty(URL::fileURL(scratch / "kept" / "inner"));
    EXPECT_FALSE(fs::exists(scratch / "kept" / "inner"));
    EXPECT_TRUE(fs::exists(scratch / "kept" / ".hidden"));

    removeFileAndParentIfEmpty(URL::fileURL(scratch / "missing"));
    EXPECT_TRUE(fs::exists(scratch.path()));
}

TEST_F(VXURLExtensionsTest, QueryDictionary) {
    EXPECT_EQ(queryDictionary(*URL::make("https://example.com/p?a=1&b=x%20y#a=2")),
              (VXQueryDictionary{{"a", "1"}, {"b", "x y"}}));
    EXPECT_EQ(queryDictionary(*URL::make("https://example.com/p")), VXQueryDictionary{});
}

}  // namespace
