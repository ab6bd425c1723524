// The X11 backend's parts that need no X server: desktop files' commands, the system's version,
// the screens' arrangement and the record of what the program posted.
#include "platform/x11/DesktopEntries.h"
#include "platform/x11/DesktopProcessInfo.h"
#include "platform/x11/XPostedEvents.h"
#include "platform/x11/XScreens.h"
#include "platform/x11/XdgAutostart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

using platform::x11::DesktopEntries;
using platform::x11::DesktopProcessInfo;
using platform::x11::XPostedEvents;
using Kind = XPostedEvents::Kind;

TEST(DesktopEntriesCommand, WordsQuotingAndFieldCodesAsTheDesktopEntryRulesWriteThem) {
    struct Row {
        const char* exec;
        std::vector<std::string> words;
        int target;
    };
    const Row rows[] = {
        {"gtk3-widget-factory", {"gtk3-widget-factory"}, -1},
        {"firefox %u", {"firefox", ""}, 1},
        {"\"/opt/My App/run\" --new-window %U", {"/opt/My App/run", "--new-window", ""}, 2},
        {"viewer --name=%c --icon %i %F", {"viewer", "--name=", "--icon", ""}, 3},
        {"sh -c \"echo \\\"hi\\\"\"", {"sh", "-c", "echo \"hi\""}, -1},
        {"meter 100%%", {"meter", "100%"}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exec);
        int target = -2;
        const std::optional<std::vector<std::string>> words = DesktopEntries::splitCommand(row.exec, target);
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, row.words);
        EXPECT_EQ(target, row.target);
    }
    int target = 0;
    EXPECT_FALSE(DesktopEntries::splitCommand("broken \"quote", target));
}

TEST(DesktopEntriesCommand, AnAddressIsOneWordWhereverItGoesAndWhateverItHolds) {
    const std::string address = "https://example.org/a b;rm -rf ~ `x` $(y)";
    DesktopEntries::Entry atCode{"browser", "/b.desktop", "Browser", {"browser", "--url=", "--new"}, 1};
    EXPECT_EQ(DesktopEntries::commandFor(atCode, address),
              (std::vector<std::string>{"browser", "--url=" + address, "--new"}));
    DesktopEntries::Entry withoutCode{"viewer", "/v.desktop", "Viewer", {"viewer"}, -1};
    EXPECT_EQ(DesktopEntries::commandFor(withoutCode, address), (std::vector<std::string>{"viewer", address}));
}

TEST(DesktopEntriesFolders, EntriesAreFoundByIdentifierPathAndProgramTheFirstFolderWinning) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-entries-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "first/org/example");
    std::filesystem::create_directories(root / "second");
    std::ofstream(root / "first/org/example/Viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=/usr/bin/viewer %F\n";
    std::ofstream(root / "second/org-example-Viewer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Other Viewer\nExec=other\n";
    std::ofstream(root / "second/hidden.desktop") << "[Desktop Entry]\nType=Application\nHidden=true\nExec=h\n";
    std::ofstream(root / "second/link.desktop") << "[Desktop Entry]\nType=Link\nURL=https://example.org\n";
    const DesktopEntries entries({root / "first", root / "second"});
    const auto viewer = entries.byIdentifier("org-example-Viewer");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->name, "Viewer");
    EXPECT_EQ(entries.forExecutable("/usr/bin/viewer")->identifier, "org-example-Viewer");
    EXPECT_EQ(entries.atPath(root / "first/org/example/Viewer.desktop")->identifier, "org-example-Viewer");
    EXPECT_FALSE(entries.byIdentifier("hidden"));
    EXPECT_FALSE(entries.byIdentifier("link"));
    std::filesystem::remove_all(root);
}

TEST(DesktopProcessInformation, TheSystemsVersionComesFromItsOsRelease) {
    struct Row {
        const char* versionId;
        std::optional<platform::OperatingSystemVersion> version;
    };
    const Row rows[] = {
        {"12", platform::OperatingSystemVersion{12, 0, 0}},
        {"22.04", platform::OperatingSystemVersion{22, 4, 0}},
        {"22.04.3", platform::OperatingSystemVersion{22, 4, 3}},
        {"11.x", platform::OperatingSystemVersion{11, 0, 0}},
        {"rolling", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.versionId);
        const auto version = DesktopProcessInfo::parseVersion(row.versionId);
        ASSERT_EQ(version.has_value(), row.version.has_value());
        if (!version) continue;
        EXPECT_EQ(version->major, row.version->major);
        EXPECT_EQ(version->minor, row.version->minor);
        EXPECT_EQ(version->patch, row.version->patch);
    }
    const std::filesystem::path release = std::filesystem::temp_directory_path() / "stillpress-os-release-test";
    std::ofstream(release) << "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n";
    const DesktopProcessInfo info("/home/someone/.config/stillpress", release);
    EXPECT_EQ(info.gestalt("sys1"), 12);
    EXPECT_EQ(info.gestalt("sys2"), 0);
    EXPECT_EQ(info.homeDirectory(), "/home/someone/.config/stillpress");
    // Newer than every release the program tells apart.
    EXPECT_GT(info.appKitVersionNumber(), 1343);
    EXPECT_TRUE(info.systemControlValue("hw.model"));
    std::filesystem::remove(release);
}

TEST(XScreensArrangement, ThePrimaryMonitorIsFirstWithItsBottomAtYZero) {
    using platform::Rect;
    // The primary monitor to the right of a taller one; a panel takes 30 pixels off the top.
    const std::vector<platform::Screen> screens =
        platform::x11::XScreens::arrange({Rect(1920, 0, 1280, 1024), Rect(0, 0, 1920, 1080)}, Rect(0, 30, 3200, 1050));
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].frame, Rect(1920, 0, 1280, 1024));
    EXPECT_EQ(screens[0].visibleFrame, Rect(1920, 0, 1280, 994));
    EXPECT_EQ(screens[1].frame, Rect(0, -56, 1920, 1080));
    EXPECT_EQ(screens[1].visibleFrame, Rect(0, -56, 1920, 1050));
}

TEST(XPostedEventsRecord, EchoesAnswerTheOldestRecordOfTheirKindAndPlace) {
    XPostedEvents posted;
    auto at = [](Kind kind, uint32_t detail, platform::Point where, int64_t data, platform::TimePoint when) {
        return XPostedEvents::Posted{
            .kind = kind, .detail = detail, .location = where, .userData = data, .postedAt = when};
    };
    posted.record(at(Kind::ButtonDown, 1, {0, 0}, 1, 10));
    posted.record(at(Kind::Motion, 0, {50, 50}, 2, 10));
    posted.record(at(Kind::ButtonDown, 1, {0, 0}, 3, 10));
    posted.record(at(Kind::Motion, 0, {80, 80}, 4, 10));
    EXPECT_FALSE(posted.take(Kind::ButtonDown, 3, std::nullopt, 10.1)) << "another button";
    EXPECT_FALSE(posted.take(Kind::Motion, 0, platform::Point{200, 200}, 10.1)) << "another place";
    EXPECT_EQ(posted.take(Kind::Motion, 0, platform::Point{80.4, 79.6}, 10.1)->userData, 4);
    EXPECT_EQ(posted.take(Kind::ButtonDown, 1, std::nullopt, 10.1)->userData, 1);
    EXPECT_EQ(posted.pending(), 2u);
    // A request the server never answered is forgotten in time, so it cannot claim a later echo.
    EXPECT_FALSE(posted.take(Kind::ButtonDown, 1, std::nullopt, 10 + XPostedEvents::kEchoWithin + 0.1));
    EXPECT_EQ(posted.pending(), 0u);
    for (size_t i = 0; i < XPostedEvents::kCapacity + 2; ++i)
        posted.record(at(Kind::KeyDown, 9, {0, 0}, static_cast<int64_t>(i), 20));
    EXPECT_EQ(posted.pending(), XPostedEvents::kCapacity);
    EXPECT_EQ(posted.take(Kind::KeyDown, 9, std::nullopt, 20)->userData, 2) << "the oldest gave way";
}

TEST(XdgAutostartEntries, AnItemIsAnEntryThatStartsTheProgramAndOnlyItsOwnEntriesAreItems) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "autostart-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path folder = std::filesystem::path(pattern) / "autostart";
    // Paths a person may have: a space, quotes, a dollar, a backslash.
    const std::filesystem::path executable = "/opt/My \"Quick\" $Tools\\/stillpress";
    const std::filesystem::path home = "/home/a b/.config/stillpress";
    platform::x11::XdgAutostart autostart(folder, executable, home);
    EXPECT_TRUE(autostart.items().empty());

    autostart.add("/Applications/Stillpress.app");
    autostart.add("/Applications/Stillpress.app");  // once only
    EXPECT_EQ(autostart.items(), std::vector<std::string>{"/Applications/Stillpress.app"});
    const std::filesystem::path file = folder / "stillpress-Stillpress.app.desktop";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    std::string exec;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Exec=")) exec = line.substr(5);
    int target = 0;
    EXPECT_EQ(DesktopEntries::splitCommand(exec, target),
              (std::vector<std::string>{executable.string(), "--desktop", "--home", home.string()}))
        << exec;

    // Another program's entry is no item and stays as it was; a line break cannot add a line.
    { std::ofstream(folder / "other.desktop") << "[Desktop Entry]\nX-Stillpress-Item=/elsewhere\n"; }
    autostart.add("/x/Evil\nExec=rm -rf ~.app");
    EXPECT_EQ(autostart.items().size(), 2u);
    for (const std::string& item : autostart.items()) EXPECT_EQ(item.find('\n'), std::string::npos);
    autostart.remove("/Applications/Stillpress.app");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(folder / "other.desktop"));
    std::filesystem::remove_all(pattern);
}
