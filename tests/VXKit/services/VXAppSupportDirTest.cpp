#include "VXKit/services/VXAppSupportDir.h"

#include "tests/platform/ScratchFolder.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::test::ScratchFolder;

class VXAppSupportDirTest : public testing::Test {
protected:
    fs::path appSupport() const { return session.home() / "Library" / "Application Support"; }
    fs::path source(const std::string& name, const std::string& text) {
        ScratchFolder::writeText(sources / name, text);
        return sources / name;
    }

    platform::sim::Session session;
    ScratchFolder sources;
};

TEST_F(VXAppSupportDirTest, FindsOrMakesTheNamedFolderInTheUsersFolders) {
    EXPECT_EQ(VXAppSupportDir::appSupportDirWithName("Stillpress"), appSupport() / "Stillpress");
    EXPECT_TRUE(fs::is_directory(appSupport() / "Stillpress"));
    EXPECT_EQ(VXAppSupportDir::appSupportDirWithName("Stillpress"), appSupport() / "Stillpress");
    EXPECT_EQ(VXAppSupportDir::specialDir(platform::SearchPathDirectory::Caches, "Stillpress"),
              session.home() / "Library" / "Caches" / "Stillpress");
    EXPECT_EQ(VXAppSupportDir::specialDir(static_cast<platform::SearchPathDirectory>(77), "Stillpress"), std::nullopt);
}

TEST_F(VXAppSupportDirTest, AFileInTheFoldersPlaceIsLeftAlone) {
    fs::create_directories(appSupport());
    ScratchFolder::writeText(appSupport() / "Stillpress", "mine");
    EXPECT_EQ(VXAppSupportDir::appSupportDirWithName("Stillpress"), std::nullopt);
    EXPECT_EQ(ScratchFolder::readText(appSupport() / "Stillpress"), "mine");
}

// A link planted where the program's folder would be, or where a copy goes, leads the copy
// nowhere: the folder is no folder of the program's, and a link in the copy's place is replaced,
// never followed.
TEST_F(VXAppSupportDirTest, LinksPlantedInApplicationSupportAreNeverFollowed) {
    ScratchFolder elsewhere;
    fs::create_directories(appSupport());
    fs::create_directory_symlink(elsewhere.path(), appSupport() / "Stillpress");
    EXPECT_EQ(VXAppSupportDir::appSupportDirWithName("Stillpress"), std::nullopt);
    EXPECT_EQ(VXAppSupportDir::copyFile(source("a.txt", "copied"), "Stillpress"), std::nullopt);
    EXPECT_EQ(VXAppSupportDir::tempDirForAppSupportDir("Stillpress"), std::nullopt);
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_TRUE(fs::is_symlink(appSupport() / "Stillpress"));

    fs::create_directories(appSupport() / "Other");
    fs::create_directory_symlink(elsewhere.path(), appSupport() / "Other" / "a.txt");
    const auto copied = VXAppSupportDir::copyFile(source("a.txt", "copied"), "Other");
    ASSERT_EQ(copied, appSupport() / "Other" / "a.txt");
    EXPECT_FALSE(fs::is_symlink(*copied));
    EXPECT_EQ(ScratchFolder::readText(*copied), "copied");
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(VXAppSupportDirTest, FolderNamesThatLeaveTheUsersFolderNameNothing) {
    fs::create_directories(appSupport());
    const fs::path library = appSupport().parent_path();
    ScratchFolder::writeText(library / "victim.txt", "the user's");
    const std::string names[] = {
        "..", "../../X", ".", "", "a/b", (session.home() / "abs").string(), std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(VXAppSupportDir::appSupportDirWithName(name), std::nullopt);
        EXPECT_EQ(VXAppSupportDir::copyFile(source("victim.txt", "replaced"), name), std::nullopt);
        EXPECT_EQ(VXAppSupportDir::tempDirForAppSupportDir(name), std::nullopt);
    }
    EXPECT_EQ(ScratchFolder::readText(library / "victim.txt"), "the user's");
    EXPECT_FALSE(fs::exists(session.home() / "X"));
    EXPECT_FALSE(fs::exists(session.home() / "abs"));
    EXPECT_FALSE(fs::exists(appSupport() / "a"));
    EXPECT_TRUE(fs::is_empty(appSupport()));
}

TEST_F(VXAppSupportDirTest, CopiesAFileInReplacingAnOlderCopy) {
    const auto first = VXAppSupportDir::copyFile(source("a.txt", "one"), "Stillpress");
    ASSERT_EQ(first, appSupport() / "Stillpress" / "a.txt");
    const auto second = VXAppSupportDir::copyFile(source("b.txt", "two"), "Stillpress", "a.txt");
    ASSERT_EQ(second, first);
    EXPECT_EQ(ScratchFolder::readText(*second), "two");
    EXPECT_EQ(ScratchFolder::readText(sources / "b.txt"), "two");
    // Nothing of the copying is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(appSupport() / "Stillpress"), fs::directory_iterator()), 1);
}

TEST_F(VXAppSupportDirTest, RefusesCopiesThatWouldLoseTheSourceOrCannotBeMade) {
    const auto placed = VXAppSupportDir::copyFile(source("a.txt", "kept"), "Stillpress");
    ASSERT_TRUE(placed);
    const fs::path sameFileOtherSpelling = appSupport() / "Stillpress" / ".." / "Stillpress" / "a.txt";
    const struct {
        const char* what;
        fs::path source;
        const char* fileName;
    } cases[] = {
        {"the destination itself", *placed, "a.txt"},
        {"the destination by another spelling", sameFileOtherSpelling, "a.txt"},
        {"a missing source", sources / "missing.txt", "a.txt"},
        {"no source", fs::path(), "a.txt"},
        {"a name that leaves the folder", sources / "a.txt", ".."},
        {"a name with a folder in it", sources / "a.txt", "x/a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VXAppSupportDir::copyFile(c.source, "Stillpress", c.fileName), std::nullopt);
        EXPECT_EQ(ScratchFolder::readText(*placed), "kept");
    }
}

TEST_F(VXAppSupportDirTest, AFailedCopyKeepsTheOldOne) {
    const auto placed = VXAppSupportDir::copyFile(source("a.txt", "kept"), "Stillpress");
    ASSERT_TRUE(placed);
    // A folder holding a pipe cannot be copied, whoever runs the test.
    const fs::path folder = sources / "folder";
    fs::create_directories(folder);
    source("folder/first.txt", "x");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(VXAppSupportDir::copyFile(folder, "Stillpress", "a.txt"), std::nullopt);
    EXPECT_EQ(ScratchFolder::readText(*placed), "kept");
}

TEST_F(VXAppSupportDirTest, TemporaryFoldersAreFreshAndOnTheSameVolume) {
    const auto first = VXAppSupportDir::tempDirForAppSupportDir("Stillpress");
    const auto second = VXAppSupportDir::tempDirForAppSupportDir("Stillpress");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(fs::is_directory(*first));
    EXPECT_TRUE(fs::is_empty(*first));
    // A rename from it into the folder works only on one volume.
    ScratchFolder::writeText(*first / "new.txt", "x");
    std::error_code error;
    fs::rename(*first / "new.txt", appSupport() / "Stillpress" / "new.txt", error);
    EXPECT_FALSE(error) << error.message();
}

}  // namespace
