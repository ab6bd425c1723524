#include "VXKit/foundation/VXSystemInfo.h"

#include "tests/VXKit/ScratchBundle.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::ProcessID;
using platform::Value;

class VXSystemInfoTest : public testing::Test {
protected:
    platform::sim::Session session;  // the program is pid 100, "com.quillfern.Stillpress"
    platform::sim::SimWorkspace& workspace = session.workspace();
};

TEST_F(VXSystemInfoTest, BundleIdentifiersByPid) {
    const ProcessID editor = workspace.launch("com.example.editor", "Editor").pid();
    const ProcessID helper = workspace.launch(std::nullopt, "helper").pid();
    const ProcessID quit = workspace.launch("com.example.gone", "Gone").pid();
    workspace.terminate(quit);
    const struct {
        ProcessID pid;
        std::optional<std::string> expected;
    } cases[] = {
        {editor, "com.example.editor"},
        {100, "com.quillfern.Stillpress"},
        {helper, std::nullopt},
        {quit, std::nullopt},
        {0, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(VXBundleIdentifierForPid(c.pid), c.expected) << c.pid;
    EXPECT_EQ(VXCurrentApplicationBundleIdentifier(), "com.quillfern.Stillpress");
}

TEST_F(VXSystemInfoTest, FrontmostAndMenuBarOwner) {
    EXPECT_EQ(VXFrontmostPid(), 0);
    EXPECT_EQ(VXMenuBarOwnerPid(), 0);
    EXPECT_FALSE(VXIsFrontmostApplication());

    const ProcessID editor = workspace.launch("com.example.editor", "Editor").pid();
    const ProcessID helper = workspace.launch(std::nullopt, "helper").pid();
    workspace.setFrontmost(editor);
    workspace.setMenuBarOwner(helper);
    EXPECT_EQ(VXFrontmostPid(), editor);
    EXPECT_EQ(VXMenuBarOwnerPid(), helper);
    EXPECT_FALSE(VXIsFrontmostApplication());

    workspace.activate(100);
    EXPECT_TRUE(VXIsFrontmostApplication());

    // Neither the frontmost application nor the program has a bundle identifier: not equal.
    workspace.terminate(100);
    workspace.activate(helper);
    EXPECT_EQ(VXCurrentApplicationBundleIdentifier(), std::nullopt);
    EXPECT_FALSE(VXIsFrontmostApplication());
}

TEST_F(VXSystemInfoTest, MachineModel) {
    using Bytes = std::vector<uint8_t>;
    const struct {
        const char* what;
        std::optional<Bytes> bytes;
        std::string expected;
    } cases[] = {
        {"unavailable", std::nullopt, "Unknown Mac"},
        {"empty", Bytes{}, "Unknown Mac"},
        {"plain", Bytes{'M', 'a', 'c', '1', ',', '2', 0}, "Mac1,2"},
        {"up to the zero", Bytes{'A', 0, 'B', 0}, "A"},
        {"no zero", Bytes{'A', 'B'}, "AB"},
        {"UTF-8", Bytes{'M', 0xC3, 0xA9, 0}, "M\xC3\xA9"},
        {"broken sequence", Bytes{'M', 0xC3, 0x28, 0}, "Unknown Mac"},
        {"overlong", Bytes{0xC0, 0xAF, 0}, "Unknown Mac"},
        {"surrogate", Bytes{0xED, 0xA0, 0x80, 0}, "Unknown Mac"},
        {"cut short", Bytes{'M', 0xE2, 0x82, 0}, "Unknown Mac"},
    };
    for (const auto& c : cases) {
        session.processInfo().setMachineModel(c.bytes);
        EXPECT_EQ(VXMachineModel(), c.expected) << c.what;
    }
}

// Answers the version queries as told.
class VersionInfo final : public platform::ProcessInfo {
public:
    std::optional<platform::OperatingSystemVersion> version;
    std::map<std::string, int32_t, std::less<>> gestaltAnswers;

    platform::ProcessID processIdentifier() const override { return 100; }
    std::filesystem::path homeDirectory() const override { return {}; }
    std::optional<platform::OperatingSystemVersion> operatingSystemVersion() const override { return version; }
    std::optional<int32_t> gestalt(std::string_view selector) const override {
        auto it = gestaltAnswers.find(selector);
        return it == gestaltAnswers.end() ? std::nullopt : std::optional(it->second);
    }
    double appKitVersionNumber() const override { return 1265; }
    std::optional<std::vector<uint8_t>> systemControlValue(std::string_view) const override { return {}; }
};

TEST_F(VXSystemInfoTest, SystemVersionFromProcessInfoElseFromTheSelectors) {
    session.processInfo().setSystemVersion({10, 9, 5});
    EXPECT_EQ(VXSystemVersionString(), "10.9.5");
    session.processInfo().setSystemVersion({10, 12, 6});
    EXPECT_EQ(VXSystemVersionString(), "10.12.6");

    VersionInfo info;
    platform::ServiceInstallation<platform::ProcessInfo> overSessions(info);
    info.gestaltAnswers = {{"sys1", 10}, {"sys2", 9}, {"sys3", 5}};
    info.version = platform::OperatingSystemVersion{11, 2, 1};
    EXPECT_EQ(VXSystemVersionString(), "11.2.1");
    info.version.reset();
    EXPECT_EQ(VXSystemVersionString(), "10.9.5");
    info.gestaltAnswers.erase("sys2");
    EXPECT_EQ(VXSystemVersionString(), "10.0.5");
}

TEST_F(VXSystemInfoTest, BuildNumbersAndVersionStrings) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct {
        Value version;  // null: no "CFBundleVersion"
        std::optional<int64_t> expected;
    } cases[] = {
        {"57", 57},
        {"57.1", 57},
        {"57b3", 57},
        {" \t57", 57},
        {"+7", 7},
        {"-5", -5},
        {"9223372036854775807", kMax},
        {"9223372036854775808", kMax},
        {"123456789012345678901234567890", kMax},
        {"-9223372036854775808", kMin},
        {"-99999999999999999999", kMin},
        {"b57", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {57, std::nullopt},
        {{}, std::nullopt},
    };
    vxkit::test::ScratchBundle bundle;
    for (const auto& c : cases) {
        platform::Dictionary info{{"CFBundleShortVersionString", "4.1-beta"}};
        if (!c.version.isNull()) info["CFBundleVersion"] = c.version;
        bundle.writePlist("Info", info);
        EXPECT_EQ(VXBundleBuildNumber(), c.expected) << c.version.description();
    }

    bundle.writePlist("Info", Value::dictionary({{"CFBundleVersion", "344"}}));
    EXPECT_EQ(VXBundleVersionString(), "");
    EXPECT_EQ(VXBundleVersionAndBuildString(), " (344)");
    bundle.writePlist("Info", Value::dictionary({{"CFBundleShortVersionString", "4.1-beta"}}));
    EXPECT_EQ(VXBundleVersionString(), "4.1-beta");
    EXPECT_EQ(VXBundleVersionAndBuildString(), "4.1-beta ()");
}

TEST_F(VXSystemInfoTest, ReleaseTestsRoundTheInterfaceVersionDown) {
    using SystemTest = bool (*)();
    const SystemTest tests[] = {VXSystemIsAtMost10_6, VXSystemIsAtMost10_7, VXSystemIsAtMost10_8, VXSystemIsAtMost10_9,
                                VXSystemIsAtMost10_10};
    const struct {
        double appKit;
        std::vector<bool> expected;  // at most 10.6, 10.7, 10.8, 10.9, 10.10
    } cases[] = {
        {1038.0, {true, true, true, true, true}},     {1038.9, {true, true, true, true, true}},
        {1039.0, {false, true, true, true, true}},    {1187.5, {false, false, true, true, true}},
        {1265.9, {false, false, false, true, true}},  {1266.0, {false, false, false, false, true}},
        {1343.0, {false, false, false, false, true}}, {1404.0, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        session.processInfo().setAppKitVersionNumber(c.appKit);
        std::vector<bool> answers;
        for (SystemTest test : tests) answers.push_back(test());
        EXPECT_EQ(answers, c.expected) << c.appKit;
    }
}

TEST_F(VXSystemInfoTest, InstalledApplications) {
    workspace.install("com.example.editor", "/Applications/Editor.app");
    EXPECT_TRUE(VXIsApplicationInstalled("com.example.editor"));
    EXPECT_FALSE(VXIsApplicationInstalled("com.example.missing"));
}

}  // namespace
