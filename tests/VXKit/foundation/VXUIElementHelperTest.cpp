#include "VXKit/foundation/VXUIElementHelper.h"

#include "platform/foundation/time/Thread.h"
#include "tests/VXKit/KitAccessTest.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = VXHitTestOutcome::Kind;
using platform::AXError;
using platform::sim::SimAnswer;

constexpr double kTimeout = 0.1;
constexpr platform::Point kBold{120, 135};
constexpr platform::Point kClose{115, 110};

VXHitTestOutcome hitTest(platform::Point p, double timeout = kTimeout) {
    return VXUIElementHelper::sharedInstance().elementAtUnflippedLocation(p.x, p.y, timeout);
}

struct HitTestCase {
    const char* what;
    void (*arrange)(EditorDesktop&);
    Kind kind;
    int32_t lastError;
    double elapsed;
};
const HitTestCase kHitTestCases[] = {
    {"answers in 0.05 s", [](EditorDesktop& w) { w.editor().setAnswer(SimAnswer::after(0.05)); }, Kind::element, 0,
     0.05},
    {"answers in 0.15 s", [](EditorDesktop& w) { w.editor().setAnswer(SimAnswer::after(0.15)); }, Kind::timedOut, 0,
     kTimeout},
    {"hangs", [](EditorDesktop& w) { w.editor().setAnswer(SimAnswer::hanging()); }, Kind::timedOut, 0, kTimeout},
    {"refuses", [](EditorDesktop& w) { w.editor().setAnswer(SimAnswer::failing(AXError::Failure)); }, Kind::error,
     platform::toCode(AXError::Failure), 0},
    {"no permission", [](EditorDesktop& w) { w.session.setAccessibilityTrusted(false); }, Kind::error,
     platform::toCode(AXError::APIDisabled), 0},
};

class VXUIElementHelperHitTest : public ::testing::TestWithParam<HitTestCase> {};

TEST_P(VXUIElementHelperHitTest, AnswersWithinTheTimeOutOrSaysWhyNot) {
    const HitTestCase& c = GetParam();
    EditorDesktop world;
    c.arrange(world);
    const platform::TimePoint start = world.now();
    VXHitTestOutcome outcome = hitTest(kBold);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.lastError(), c.lastError);
    EXPECT_EQ(VXUIElementHelper::sharedInstance().lastError(), c.lastError);
    EXPECT_NEAR(world.now() - start, c.elapsed, 1e-9);
    if (c.kind == Kind::element) {
        EXPECT_EQ(outcome.element, world["bold"].handle());
    }
}
INSTANTIATE_TEST_SUITE_P(, VXUIElementHelperHitTest, ::testing::ValuesIn(kHitTestCases),
                         rowsNamedBy(&HitTestCase::what));

class VXUIElementHelperTest : public KitAccessTest {};

TEST_F(VXUIElementHelperTest, ARequestWhileTheWorkerWaitsIsRefusedAtOnceAsBusyNotAsAnEarlierError) {
    editor().setAnswer(SimAnswer::failing(AXError::Failure));
    ASSERT_EQ(hitTest(kBold).kind, Kind::error);

    editor().setAnswer(SimAnswer::hanging());
    EXPECT_EQ(hitTest(kBold).kind, Kind::timedOut);
    const platform::TimePoint afterTimeOut = now();
    VXHitTestOutcome second = hitTest(kBold);
    EXPECT_EQ(second.kind, Kind::busy);
    EXPECT_EQ(second.lastError(), 0);
    EXPECT_EQ(VXUIElementHelper::sharedInstance().lastError(), 0);
    EXPECT_EQ(now(), afterTimeOut) << "refused without waiting";

    // The worker gives up a little after its caller; then requests are taken again.
    editor().setAnswer({});
    session.clock().sleepUntil(kTimeout + VXUIElementHelper::kMessagingGrace);
    EXPECT_EQ(hitTest(kBold).kind, Kind::element);
}

TEST_F(VXUIElementHelperTest, ASecondCallerIsRefusedWhileTheFirstStillWaits) {
    editor().setAnswer(SimAnswer::hanging());
    std::optional<VXHitTestOutcome> second;
    platform::TimePoint secondAt = -1;
    platform::Thread other("other caller", [&] {
        session.clock().sleepFor(kTimeout / 2);
        second = hitTest(kBold);
        secondAt = session.clock().now();
    });
    EXPECT_EQ(hitTest(kBold).kind, Kind::timedOut);
    other.join();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->kind, Kind::busy);
    EXPECT_NEAR(secondAt, kTimeout / 2, 1e-9);
}

TEST_F(VXUIElementHelperTest, ALateAnswerIsDroppedAndTheNextRequestGetsItsOwn) {
    editor().setAnswer(SimAnswer::after(0.15));
    EXPECT_EQ(hitTest(kClose).kind, Kind::timedOut);
    session.clock().sleepUntil(0.15);  // the late answer (the close button) arrives unclaimed
    editor().setAnswer({});
    VXHitTestOutcome next = hitTest(kBold);
    ASSERT_EQ(next.kind, Kind::element);
    EXPECT_EQ(next.element, (*this)["bold"].handle());
}

}  // namespace
