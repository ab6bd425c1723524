#include "VXKit/services/VXPasteboardItemArchive.h"

#include "VXKit/services/VXAppSupportDir.h"
#include "VXKit/services/VXArchiveFolders.h"

#include "tests/VXKit/services/RecordedLog.h"
#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/PercentEscaping.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace platform {
void PrintTo(const PasteboardItem& item, std::ostream* out) {
    for (const std::string& type : item.types()) *out << type << " ";
}
}  // namespace platform

namespace {

namespace fs = std::filesystem;
using platform::Data;
using platform::PasteboardItem;
using platform::test::ScratchFolder;

const std::string kPlain = "public.utf8-plain-text";

PasteboardItem itemOf(std::initializer_list<std::pair<std::string, std::string>> representations) {
    PasteboardItem item;
    for (const auto& [type, text] : representations) item.setString(type, text);
    return item;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// Every item below the folder, links not followed.
std::set<std::string> treeBelow(const fs::path& folder) {
    std::set<std::string> items;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        items.insert(fs::relative(entry.path(), folder).string());
    return items;
}

// Archives live in numbered folders of an Application Support folder of the session's home.
class VXPasteboardItemArchiveTest : public testing::Test {
protected:
    fs::path archives() const { return *VXAppSupportDir::appSupportDirWithName("Archives"); }
    fs::path newArchiveFolder() const { return *VXArchiveFolders::nextSubfolderForFolder(archives(), true); }
    static std::string url(const fs::path& folder) { return platform::fileURLString(folder, true); }

    vxkit::test::RecordedLog log;
    platform::sim::Session session;
};

TEST_F(VXPasteboardItemArchiveTest, TextTypesAreStoredOneFileEachAndReadBackInOrder) {
    const PasteboardItem item =
        itemOf({{kPlain, "plain"}, {"public.rtf", "{\\rtf1 rich}"}, {"public.html", "<b>html</b>"}});
    const fs::path folder = newArchiveFolder();
    const auto archive = VXPasteboardItemArchive::makeWithItem(item, folder);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->folder(), folder);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"0-public.utf8-plain-text.txt", "1-public.rtf.rtf",
                                                      "2-public.html.html", ".VXPasteboardItemArchive"}));
    EXPECT_EQ(ScratchFolder::readText(folder / "1-public.rtf.rtf"), "{\\rtf1 rich}");
    EXPECT_EQ(ScratchFolder::readText(folder / ".VXPasteboardItemArchive"),
              "0-public.utf8-plain-text.txt\n1-public.rtf.rtf\n2-public.html.html\n");
    EXPECT_EQ(archive->item(), item);
    EXPECT_EQ(VXPasteboardItemArchive::makeWithItemInFolder(folder)->item(), item);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXPasteboardItemArchiveTest, ImagesAndManyTypesKeepTheirBytesAndOrder) {
    PasteboardItem item;
    const Data png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0xFF};
    item.setData("public.png", png);
    item.setData("public.tiff", Data(70000, 0));
    item.setData("com.example.empty", {});
    // Twelve types: numbers 10 and 11 must not sort before 2.
    for (int i = 3; i < 12; ++i) item.setString("com.example.type" + std::to_string(i), "x");
    const fs::path folder = newArchiveFolder();
    const auto archive = VXPasteboardItemArchive::makeWithItem(item, folder);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(namesIn(folder).contains("0-public.png.png"));
    EXPECT_TRUE(namesIn(folder).contains("11-com.example.type11.txt"));
    const auto readBack = archive->item();
    ASSERT_TRUE(readBack);
    EXPECT_EQ(readBack->types(), item.types());
    EXPECT_EQ(readBack->dataForType("public.png"), png);
    EXPECT_EQ(*readBack, item);
}

TEST_F(VXPasteboardItemArchiveTest, ExtensionsComeFromTheTypeWithoutADotElseTheFallback) {
    const struct {
        std::string type, expected;
    } cases[] = {
        {kPlain, "txt"},         {"public.plain-text", "txt"},   {"public.rtf", "rtf"},
        {"public.png", "png"},   {"com.example.unknown", "dat"}, {"public.text", "dat"},
        {"PUBLIC.HTML", "html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VXPasteboardItemArchive::extensionForType(c.type, "dat"), c.expected) << c.type;
}

TEST_F(VXPasteboardItemArchiveTest, HostileTypesNeverNameAFileOutsideTheFolder) {
    const std::string types[] = {
        "/",   "..",       "../../../escaped", "a/b",         std::string("nul\0byte/../x", 13),
        "%2F", "sp ace:?", "line\nfeed",       "caf\xC3\xA9",
    };
    const fs::path folder = newArchiveFolder();
    PasteboardItem item;
    for (const std::string& type : types) item.setString(type, "data of " + type);
    const auto before = treeBelow(session.home());
    const auto archive = VXPasteboardItemArchive::makeWithItem(item, folder);
    ASSERT_TRUE(archive);
    for (const std::string& name : namesIn(folder)) EXPECT_EQ(name.find('/'), std::string::npos) << name;
    const auto after = treeBelow(session.home());
    EXPECT_EQ(after.size(), before.size() + std::size(types) + 1) << "a file per type and the record";
    for (const auto& path : after)
        if (!before.contains(path)) {
            EXPECT_EQ((session.home() / path).parent_path(), folder) << path;
        }
    EXPECT_TRUE(namesIn(folder).contains("1-...txt"));
    EXPECT_TRUE(namesIn(folder).contains("6-sp ace:?.txt"));
    EXPECT_EQ(archive->item(), item);
}

TEST_F(VXPasteboardItemArchiveTest, ATypeThatCannotBeStoredFailsTheArchiveAndIsLogged) {
    const struct {
        std::string type, writtenTo, error;
    } cases[] = {
        {std::string(300, 't'), "1-ttt", "File name too long"},
        {"bad\xFF", "", "the type is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        log.clear();
        const fs::path folder = newArchiveFolder();
        const PasteboardItem item = itemOf({{kPlain, "kept"}, {c.type, "lost"}, {"public.rtf", "x"}});
        EXPECT_EQ(VXPasteboardItemArchive::makeWithItem(item, folder), nullptr);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(
            lines[0].starts_with("[ERROR] VXPasteboardItemArchive: Failed to write to " + url(folder) + c.writtenTo))
            << lines[0];
        EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "[ERROR] VXPasteboardItemArchive: Failed to create archive at " + url(folder));
        // No partial archive is left to read back as a smaller item: the folder is as it was.
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_EQ(VXPasteboardItemArchive::loadItemFromFolder(
                      folder, [](const std::string&, const std::vector<std::string>&) { return true; }),
                  std::nullopt);
    }
}

TEST_F(VXPasteboardItemArchiveTest, ADamagedFolderGivesOnlyItsWellFormedRegularFiles) {
    const fs::path folder = newArchiveFolder();
    ScratchFolder outside;
    ScratchFolder::writeText(outside / "secret", "secret");
    const std::pair<const char*, const char*> files[] = {
        {"2-public.rtf.rtf", "rich"},
        {"0-public.utf8-plain-text.txt", "plain"},
        {"notes.txt", "foreign"},
        {".0-public.html.html.tmp-Ab12Cd", "left over"},
        {"-public.html.html", "no number"},
        {"1-.txt", "no type"},
        {"1-public.html.", "no extension"},
        {"1-publichtml", "no dot"},
        {"99999999999999999999-public.html.html", "number too large"},
        {"\xD9\xA4-public.html.html", "not ASCII digits"},
        {"1-bad%zzescape.txt", "bad escape"},
        {"1-bad%FFutf8.txt", "not UTF-8"},
    };
    for (const auto& [name, text] : files) ScratchFolder::writeText(folder / name, text);
    fs::create_directory(folder / "3-public.folder.dir");
    ScratchFolder::writeText(folder / "3-public.folder.dir" / "4-public.html.html", "nested");
    fs::create_symlink(outside / "secret", folder / "5-public.link.txt");
    ::mkfifo((folder / "6-public.pipe.txt").c_str(), 0644);

    const auto item = VXPasteboardItemArchive::makeWithItemInFolder(folder)->item();
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, itemOf({{kPlain, "plain"}, {"public.rtf", "rich"}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXPasteboardItemArchiveTest, TheFilterSeesEveryTypeAndCanRefuseAll) {
    const fs::path folder = newArchiveFolder();
    const auto archive = VXPasteboardItemArchive::makeWithItem(
        itemOf({{kPlain, "plain"}, {"public.rtf", "rich"}, {"public.html", "html"}}), folder);
    std::vector<std::string> seen;
    const auto richOnly =
        archive->itemWithTypesFilteredByBlock([&](const std::string& type, const std::vector<std::string>& all) {
            seen = all;
            return type == "public.rtf";
        });
    EXPECT_EQ(richOnly, itemOf({{"public.rtf", "rich"}}));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"public.html", "public.rtf", kPlain}));

    EXPECT_EQ(archive->itemWithTypesFilteredByBlock(
                  [](const std::string&, const std::vector<std::string>&) { return false; }),
              std::nullopt);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(archive->itemWithTypesFilteredByBlock(nullptr), std::nullopt);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[ERROR] VXPasteboardItemArchive: Asking for "
                                                    "items, and no folder exists."});
}

TEST_F(VXPasteboardItemArchiveTest, ArchivesAreMadeOnlyInEmptyWritableRealFolders) {
    const PasteboardItem item = itemOf({{kPlain, "plain"}});
    const fs::path occupied = newArchiveFolder();
    ScratchFolder::writeText(occupied / ".hidden", "");
    const fs::path missing = archives() / "missing";
    ScratchFolder elsewhere;
    const fs::path link = archives() / "link";
    fs::create_directory_symlink(elsewhere.path(), link);

    for (const fs::path& folder : {occupied, missing, link})
        EXPECT_EQ(VXPasteboardItemArchive::makeWithItem(item, folder), nullptr) << folder;
    EXPECT_EQ(VXPasteboardItemArchive::makeWithItemInFolder(missing), nullptr);
    EXPECT_EQ(VXPasteboardItemArchive::makeWithItemInFolder(link), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[ERROR] VXPasteboardItemArchive: Folder not empty: " + url(occupied) + " : (null)",
                               "[ERROR] VXPasteboardItemArchive: Folder not writable: " + url(missing),
                               "[ERROR] VXPasteboardItemArchive: Folder not writable: " + url(link),
                               "[ERROR] VXPasteboardItemArchive: Folder not readable: " + url(missing),
                               "[ERROR] VXPasteboardItemArchive: Folder not readable: " + url(link),
                           }));
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    EXPECT_EQ(VXPasteboardItemArchive::loadItemFromFolder(
                  link, [](const std::string&, const std::vector<std::string>&) { return true; }),
              std::nullopt);
}

TEST_F(VXPasteboardItemArchiveTest, AFolderThatCannotBeListedIsNotTakenForEmpty) {
    const fs::path folder = newArchiveFolder();
    // No descriptor left to open the folder with: it exists and is writable, but cannot be
    // listed (permissions would not stop a test run as root).
    rlimit limits{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limits), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = limits;
    exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const auto archive = VXPasteboardItemArchive::makeWithItem(itemOf({{kPlain, "plain"}}), folder);
    ::setrlimit(RLIMIT_NOFILE, &limits);

    EXPECT_EQ(archive, nullptr);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[ERROR] VXPasteboardItemArchive: Folder not empty: " + url(folder) + " : "))
        << lines[0];
    EXPECT_EQ(lines[0].find("(null)"), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(VXPasteboardItemArchiveTest, RelocatingMovesTheFolderAndNeverReplacesAnother) {
    const PasteboardItem item = itemOf({{kPlain, "plain"}});
    const fs::path folder = newArchiveFolder();
    const fs::path taken = newArchiveFolder();
    ScratchFolder::writeText(taken / "0-public.rtf.rtf", "someone else's");
    auto archive = VXPasteboardItemArchive::makeWithItem(item, folder);

    archive->relocateToFolder(taken);
    EXPECT_EQ(archive->folder(), folder);
    archive->relocateToFolder(archives() / "no such folder" / "1");
    EXPECT_EQ(archive->folder(), folder);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("[ERROR] VXPasteboardItemArchive: Error moving archive: "));
    EXPECT_EQ(ScratchFolder::readText(taken / "0-public.rtf.rtf"), "someone else's");

    const fs::path moved = archives() / "moved";
    archive->relocateToFolder(moved);
    EXPECT_EQ(archive->folder(), moved);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(archive->item(), item);
}

TEST_F(VXPasteboardItemArchiveTest, ObliteratingRemovesTheFolderButNeverWhatALinkPointsTo) {
    const fs::path folder = newArchiveFolder();
    auto archive = VXPasteboardItemArchive::makeWithItem(itemOf({{kPlain, "plain"}}), folder);
    archive->obliterate();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(archive->folder(), std::nullopt);
    EXPECT_EQ(archive->item(), std::nullopt);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[ERROR] VXPasteboardItemArchive: Asking for "
                                                    "items, and no folder exists."});

    // The archive's folder swapped for a link after it was opened.
    const fs::path second = newArchiveFolder();
    archive = VXPasteboardItemArchive::makeWithItem(itemOf({{kPlain, "plain"}}), second);
    ScratchFolder elsewhere;
    ScratchFolder::writeText(elsewhere / "0-public.utf8-plain-text.txt", "not the archive's");
    fs::remove_all(second);
    fs::create_directory_symlink(elsewhere.path(), second);
    EXPECT_EQ(archive->item(), std::nullopt);
    archive->obliterate();
    EXPECT_FALSE(fs::exists(fs::symlink_status(second)));
    EXPECT_EQ(namesIn(elsewhere.path()), std::set<std::string>{"0-public.utf8-plain-text.txt"});
}

// Only what an archive wrote is its own, however the user's files are named: an archive opened
// over a folder of documents takes none of them, and one whose folder the user added to takes
// only its own files.
TEST_F(VXPasteboardItemArchiveTest, ObliteratingTakesOnlyTheFilesAnArchiveWrote) {
    ScratchFolder documents;
    const std::pair<const char*, const char*> theirs[] = {{"2024-report.pdf", "mine"},
                                                          {"1-intro.md", "mine"},
                                                          {"0-public.utf8-plain-text.txt", "mine"},
                                                          {"Report.txt", "mine"},
                                                          {".hidden", "mine"}};
    for (const auto& [name, text] : theirs) ScratchFolder::writeText(documents / name, text);
    fs::create_directory(documents / "1-public.folder.dir");
    ScratchFolder::writeText(documents / "1-public.folder.dir" / "inside.txt", "mine");
    const auto before = treeBelow(documents.path());

    auto opened = VXPasteboardItemArchive::makeWithItemInFolder(documents.path());
    ASSERT_TRUE(opened);
    opened->obliterate();
    EXPECT_EQ(treeBelow(documents.path()), before);
    EXPECT_EQ(ScratchFolder::readText(documents / "2024-report.pdf"), "mine");
    EXPECT_EQ(opened->folder(), std::nullopt);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"[ERROR] VXPasteboardItemArchive: Could not delete " + url(documents.path())});

    // An archive's folder that the user put a file of the stored form into, opened again later.
    log.clear();
    const fs::path folder = newArchiveFolder();
    ASSERT_TRUE(VXPasteboardItemArchive::makeWithItem(itemOf({{kPlain, "plain"}, {"public.rtf", "rich"}}), folder));
    ScratchFolder::writeText(folder / "7-public.html.html", "the user's");
    VXPasteboardItemArchive::makeWithItemInFolder(folder)->obliterate();
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"7-public.html.html"});
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"[ERROR] VXPasteboardItemArchive: Could not delete " + url(folder)});

    // A record reaching out of its folder names nothing.
    fs::remove(folder / "7-public.html.html");
    ScratchFolder::writeText(folder / ".VXPasteboardItemArchive", "../2024-report.pdf\n1-public.folder.dir/x.txt\n");
    VXPasteboardItemArchive::makeWithItemInFolder(folder)->obliterate();
    EXPECT_FALSE(fs::exists(folder));
}

// An archive written earlier, by this or another run, is opened and removed whole.
TEST_F(VXPasteboardItemArchiveTest, AnArchiveOpenedAgainIsRemovedWhole) {
    const fs::path folder = newArchiveFolder();
    ASSERT_TRUE(VXPasteboardItemArchive::makeWithItem(itemOf({{kPlain, "plain"}, {"public.rtf", "rich"}}), folder));
    const auto archive = VXPasteboardItemArchive::makeWithItemInFolder(folder);
    ASSERT_TRUE(archive);
    archive->relocateToFolder(archives() / "moved");
    archive->obliterate();
    EXPECT_FALSE(fs::exists(archives() / "moved"));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
