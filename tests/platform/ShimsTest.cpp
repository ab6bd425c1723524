#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include "platform/foundation/CrashReporter.h"
#include "platform/foundation/Updater.h"
#include "platform/foundation/time/RunLoop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

constexpr const char* kServiceId = "0123456789abcdef0123456789abcdef";

struct HandBackRecorder : CrashReporterDelegate {
    void crashReporterDidFinishStarting() override { times.push_back(RunLoop::main().clock().now()); }
    std::vector<double> times;
};

struct HandBackCase {
    const char* name;
    CrashReporter::HandBack handBack;
    std::vector<double> insideStart;
    std::vector<double> afterRun;
};
const HandBackCase kHandBackCases[] = {
    {"once, later", {1, false, 0}, {}, {0}},       {"once, at once", {1, true, 0}, {0}, {0}},
    {"after two seconds", {1, false, 2}, {}, {2}}, {"never", {0, false, 0}, {}, {}},
    {"twice", {2, false, 0.5}, {}, {0.5, 0.5}},
};

class CrashReporterHandBack : public ::testing::TestWithParam<HandBackCase> {};

// The reporter hands control back in whichever way the test chooses; the application must
// cope with each.
TEST_P(CrashReporterHandBack, HandsControlBackAsChosen) {
    const HandBackCase& c = GetParam();
    TestDesktop shell{DesktopSetup::shell()};
    HandBackRecorder recorder;
    CrashReporter& reporter = CrashReporter::shared();
    reporter.setHandBack(c.handBack);
    ASSERT_TRUE(reporter.configure(kServiceId, "Quillfern", &recorder));
    ASSERT_TRUE(reporter.start());
    EXPECT_FALSE(reporter.start());
    EXPECT_EQ(recorder.times, c.insideStart);
    RunLoop::main().runFor(5);
    EXPECT_EQ(recorder.times, c.afterRun);
}
INSTANTIATE_TEST_SUITE_P(, CrashReporterHandBack, ::testing::ValuesIn(kHandBackCases),
                         rowsNamedBy(&HandBackCase::name));

TEST(CrashReporterShim, AWrongIdentifierLeavesItUnconfiguredAndSilent) {
    TestDesktop shell{DesktopSetup::shell()};
    HandBackRecorder recorder;
    for (const char* id :
         {"", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef", "g123456789abcdef0123456789abcdef"})
        EXPECT_FALSE(CrashReporter::shared().configure(id, "Quillfern", &recorder)) << id;
    EXPECT_FALSE(CrashReporter::shared().start());
    RunLoop::main().runFor(1);
    EXPECT_TRUE(recorder.times.empty());
}

TEST(CrashReporterShim, AHandBackQueuedBeforeTheSessionEndedIsDropped) {
    HandBackRecorder recorder;
    {
        TestDesktop shell{DesktopSetup::shell()};
        ASSERT_TRUE(CrashReporter::shared().configure(kServiceId, "Quillfern", &recorder));
        CrashReporter::shared().start();
    }
    TestDesktop next{DesktopSetup::shell()};
    RunLoop::main().runFor(1);
    EXPECT_TRUE(recorder.times.empty());
    EXPECT_FALSE(CrashReporter::shared().isStarted());
}

TEST(UpdaterShim, TakesOnlyHttpsFeedsWithAHost) {
    TestDesktop shell{DesktopSetup::shell()};
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://updates.example.com/update/stillpress/appcast.xml", true},
        {"https://example.com:8443/feed", true},
        {"http://updates.example.com/appcast.xml", false},
        {"https:///appcast.xml", false},
        {"https://user@evil.example/feed", false},
        {"file:///tmp/appcast.xml", false},
        {"https://exa mple.com/feed", false},
        {"not an address", false},
    };
    Updater& updater = Updater::shared();
    for (const auto& c : cases) {
        const auto before = updater.feedURL();
        EXPECT_EQ(updater.setFeedURL(c.url), c.accepted) << c.url;
        EXPECT_EQ(updater.feedURL(), c.accepted ? std::optional<std::string>(c.url) : before) << c.url;
    }
    updater.checkForUpdatesInBackground();
    EXPECT_EQ(updater.checksRequested(), 1);
}

}  // namespace
