#include "VXKit/services/VXClipMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class VXClipMonitorTest : public ::testing::Test {
protected:
    VXClipMonitorTest() {
        observer = NotificationCenter::defaultCenter().addObserver(std::string(SPClipMonitorPasteboardChanged), nullptr,
                                                                   [this](const Notification&) { ++posted; });
        session.pasteboard().copyString("before");
    }
    void waitFor(TimeInterval seconds) { session.clock().sleepFor(seconds); }

    sim::Session session;
    int posted = 0;
    Observation observer;
};

TEST_F(VXClipMonitorTest, ACopyIsNoticedWhenTheDateIsAskedFor) {
    VXClipMonitor monitor;  // the copy made before it counts for nothing
    waitFor(1);
    EXPECT_EQ(monitor.datePasteboardLastChanged(), kDistantPast);
    EXPECT_EQ(posted, 0);

    waitFor(2);
    session.pasteboard().copyString("in another application");
    waitFor(3);
    EXPECT_EQ(monitor.timeIntervalSincePasteboardLastChanged(), kDistantFuture);  // not noticed yet
    EXPECT_EQ(monitor.datePasteboardLastChanged(), 6);
    EXPECT_EQ(posted, 1);
    waitFor(4);
    EXPECT_EQ(monitor.datePasteboardLastChanged(), 6);
    EXPECT_EQ(monitor.timeIntervalSincePasteboardLastChanged(), 4);
    EXPECT_EQ(posted, 1);
}

TEST_F(VXClipMonitorTest, EveryWriterCountsAndSeveralCopiesAreOneChange) {
    VXClipMonitor monitor;
    Pasteboard& general = Pasteboard::general();  // the program's own
    general.clearContents();
    general.setString(Pasteboard::kStringType, "ours");
    session.pasteboard().copyString("theirs");
    waitFor(1);
    EXPECT_EQ(monitor.datePasteboardLastChanged(), 1);
    EXPECT_EQ(monitor.changeCount(), general.changeCount());
    EXPECT_EQ(general.stringForType(Pasteboard::kStringType), "theirs");
    EXPECT_EQ(posted, 1);
}

// A monitor that outlives its session: the next session's pasteboard counts from its own start,
// and every change there is noticed, also while its count is below the old one.
TEST(VXClipMonitorSessionsTest, EachPasteboardIsJudgedByItsOwnCount) {
    std::optional<VXClipMonitor> monitor;
    {
        sim::Session first;
        for (int i = 0; i < 5; ++i) first.pasteboard().copyString("copy " + std::to_string(i));
        monitor.emplace();
        first.pasteboard().copyString("once more");
        first.clock().sleepFor(1);
        EXPECT_EQ(monitor->datePasteboardLastChanged(), 1);
    }
    sim::Session second;
    int posted = 0;
    const Observation observer = NotificationCenter::defaultCenter().addObserver(
        std::string(SPClipMonitorPasteboardChanged), nullptr, [&](const Notification&) { ++posted; });
    second.clock().sleepFor(1);
    EXPECT_EQ(monitor->datePasteboardLastChanged(), 1) << "a new pasteboard is no change";
    EXPECT_EQ(posted, 0);
    for (const TimeInterval at : {2.0, 3.0}) {
        second.pasteboard().copyString("in the new session");
        second.clock().sleepUntil(at);
        EXPECT_EQ(monitor->datePasteboardLastChanged(), at);
    }
    EXPECT_EQ(posted, 2);
}

}  // namespace
