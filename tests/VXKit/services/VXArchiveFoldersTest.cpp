#include "VXKit/services/VXArchiveFolders.h"

#include "tests/VXKit/services/RecordedLog.h"
#include "tests/platform/ScratchFolder.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using platform::test::ScratchFolder;

class VXArchiveFoldersTest : public testing::Test {
protected:
    void makeFolders(std::initializer_list<const char*> names) {
        for (const char* name : names) fs::create_directories(folder / name);
    }

    vxkit::test::RecordedLog log;
    platform::sim::Session session;
    ScratchFolder folder;
};

TEST_F(VXArchiveFoldersTest, OnlyFoldersNamedWithOneToSeventeenDigitsAreNumbered) {
    makeFolders({"5", "007", "12", "notes", "123456789012345678", "1a", ".3", "٤"});
    ScratchFolder::writeText(folder / "40", "a file");
    fs::create_symlink(folder / "12", folder / "50");
    EXPECT_EQ(VXArchiveFolders::numberedFoldersInFolder(folder.path()), (std::vector<uint64_t>{4, 5, 7, 12}));
    EXPECT_EQ(VXArchiveFolders::nextNumberForFolder(folder.path()), "13");
}

TEST_F(VXArchiveFoldersTest, NextNumbersStartAtOneAndEndAtTheLimit) {
    EXPECT_EQ(VXArchiveFolders::nextNumberForFolder(folder.path()), "1");
    EXPECT_EQ(VXArchiveFolders::nextNumberForFolder(folder / "missing"), "1");
    makeFolders({"99999999999999998"});
    EXPECT_EQ(VXArchiveFolders::nextNumberForFolder(folder.path()), "99999999999999999");
    EXPECT_TRUE(log.lines().empty());

    makeFolders({"99999999999999999"});
    EXPECT_EQ(VXArchiveFolders::nextNumberForFolder(folder.path()), std::nullopt);
    EXPECT_EQ(VXArchiveFolders::nextSubfolderForFolder(folder.path(), true), std::nullopt);
    EXPECT_EQ(log.lines(), (std::vector<std::string>(2, "[ERROR] VXArchiveFolders: No more archive numbers.")));
}

TEST_F(VXArchiveFoldersTest, OnlyTheFirstEntriesOfTheListingAreLookedAt) {
    for (int i = 0; i < 1100; ++i) makeFolders({std::to_string(i + 1).c_str()});
    const auto numbers = VXArchiveFolders::numberedFoldersInFolder(folder.path());
    EXPECT_EQ(numbers.size(), VXArchiveFolders::kMaxEntriesLooked);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    // A folder the listing did not show is never handed out as new.
    EXPECT_EQ(VXArchiveFolders::nextSubfolderForFolder(folder.path(), true), folder / "1101");
    EXPECT_TRUE(fs::is_empty(folder / "1101"));
}

TEST_F(VXArchiveFoldersTest, TheNextSubfolderIsMadeWhenAsked) {
    makeFolders({"3"});
    EXPECT_EQ(VXArchiveFolders::nextSubfolderForFolder(folder.path(), false), folder / "4");
    EXPECT_FALSE(fs::exists(folder / "4"));
    EXPECT_EQ(VXArchiveFolders::nextSubfolderForFolder(folder.path(), true), folder / "4");
    EXPECT_TRUE(fs::is_directory(folder / "4"));
    EXPECT_EQ(VXArchiveFolders::nextSubfolderForFolder(folder.path(), true), folder / "5");

    // Made through a path that a file blocks: logged with the folder's address.
    ScratchFolder::writeText(folder / "blocker", "");
    EXPECT_EQ(VXArchiveFolders::nextSubfolderForFolder(folder / "blocker", true), std::nullopt);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[ERROR] VXArchiveFolders: Error creating folder file://" +
                                     (folder / "blocker" / "1").string() + "/ : "))
        << lines[0];
}

// Callers at the same time never get the same folder.
TEST_F(VXArchiveFoldersTest, CallersAtTheSameTimeEachGetANewFolder) {
    constexpr int kThreads = 8, kEach = 10;
    std::vector<std::vector<fs::path>> handedOut(kThreads);
    {
        std::vector<std::jthread> callers;
        for (int t = 0; t < kThreads; ++t)
            callers.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i)
                    if (auto next = VXArchiveFolders::nextSubfolderForFolder(folder.path(), true))
                        handedOut[t].push_back(*next);
            });
    }
    std::set<fs::path> distinct;
    for (const auto& paths : handedOut)
        for (const fs::path& path : paths) EXPECT_TRUE(distinct.insert(path).second) << "handed out twice: " << path;
    EXPECT_EQ(distinct.size(), size_t{kThreads * kEach});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
