#include "VXKit/services/VXFileNames.h"

#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using platform::test::ScratchFolder;

class VXFileNamesTest : public testing::Test {
protected:
    void touch(const std::string& name) { ScratchFolder::writeText(folder / name, ""); }
    ScratchFolder folder;
};

TEST_F(VXFileNamesTest, ANameIsOneItemDirectlyInsideTheFolder) {
    const struct {
        const char* name;
        std::optional<std::string> inside;
    } cases[] = {
        {"a b.txt", "a b.txt"}, {"x#y?z", "x#y?z"},   {"%20", "%20"},        {"..a", "..a"},         {"", std::nullopt},
        {".", std::nullopt},    {"..", std::nullopt}, {"a/b", std::nullopt}, {"../x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = VXPathForNameInFolder(folder.path(), c.name);
        EXPECT_EQ(path, c.inside ? std::optional(folder / *c.inside) : std::nullopt);
    }
    EXPECT_EQ(VXPathForNameInFolder(folder.path(), std::string("a\0b", 3)), std::nullopt);
}

TEST_F(VXFileNamesTest, AnythingPresentCountsAsExisting) {
    touch("file");
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    for (const char* name : {"file", "folder", "dangling"})
        EXPECT_TRUE(VXNameExistsInFolder(folder.path(), name)) << name;
    for (const char* name : {"missing", "..", "."}) EXPECT_FALSE(VXNameExistsInFolder(folder.path(), name)) << name;
}

TEST_F(VXFileNamesTest, UniqueNamesCleanTheBaseAndNumberItUpToTwenty) {
    EXPECT_EQ(VXUniqueFileName(folder.path(), "a/b:c?d", ".txt"), "a-b-c-d.txt");
    EXPECT_EQ(VXUniqueFileName(folder.path(), "Report", ""), "Report");
    touch("Report.txt");
    touch("Report 1.txt");
    EXPECT_EQ(VXUniqueFileName(folder.path(), "Report", ".txt"), "Report 2.txt");
    for (int i = 2; i <= 20; ++i) touch("Report " + std::to_string(i) + ".txt");
    EXPECT_EQ(VXUniqueFileName(folder.path(), "Report", ".txt"), std::nullopt);
    EXPECT_EQ(VXUniqueFileName(folder.path(), "..", ""), std::nullopt);
    EXPECT_EQ(VXUniqueFileName(folder.path(), "", ""), std::nullopt);
}

TEST_F(VXFileNamesTest, LongBasesAreCutToSixtyFourUnitsBeforeTheNumberAndExtension) {
    const std::string seventy(70, 'x');
    EXPECT_EQ(VXUniqueFileName(folder.path(), seventy, ".txt"), std::string(64, 'x') + ".txt");
    touch(std::string(64, 'x') + ".txt");
    EXPECT_EQ(VXUniqueFileName(folder.path(), seventy, ".txt"), std::string(64, 'x') + " 1.txt");
    // 63 letters and an emoji of two units: the emoji is not split but dropped.
    EXPECT_EQ(VXUniqueFileName(folder.path(), std::string(63, 'y') + "😀z", ""), std::string(63, 'y'));
}

}  // namespace
