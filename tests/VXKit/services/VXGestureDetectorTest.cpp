#include "VXKit/services/VXGestureDetector.h"

#include "VXKit/foundation/VXGeometry.h"
#include "platform/sim/Session.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

class VXGestureDetectorTest : public ::testing::Test {
protected:
    VXGestureDetectorTest() {
        auto& workspace = session.workspace();
        workspace.activate(workspace.launch("com.example.Editor", "Editor").pid());
        session.user().moveTo({300, 400});
    }
    ~VXGestureDetectorTest() override { detector.stopDetecting(); }

    // Right, left, right and left over the other application, 100 points each way, quickly.
    void shake() { session.user().moveAlong({{300, 400}, {400, 400}, {300, 400}, {400, 400}, {300, 400}}, 2000); }
    VXGestureDetector::ShakeBlock recordInto(std::vector<VXPoint>& shakes) {
        return [&shakes](VXPoint at) { shakes.push_back(at); };
    }

    sim::Session session;
    Application app;
    VXGestureDetector detector;
};

TEST_F(VXGestureDetectorTest, AShakeOverAnotherApplicationRunsTheBlockWhereThePointerIs) {
    std::vector<VXPoint> first, second;
    detector.detectShakeWithBlock(recordInto(first));
    detector.detectShakeWithBlock(recordInto(second));                    // already detecting: the first block stays
    session.user().moveAlong({{300, 400}, {900, 400}, {300, 400}}, 300);  // slow, wide
    EXPECT_TRUE(first.empty());
    session.user().rest(1);
    // After the rest, where the pointer sets off counts as a turn, so the turn at 300 completes
    // the shake; the pointer is then at the first position kept after it.
    shake();
    EXPECT_EQ(first, (std::vector<VXPoint>{VXPoint(320, VXFlipY(400))}));
    EXPECT_TRUE(second.empty());

    detector.stopDetecting();
    EXPECT_FALSE(detector.isDetecting());
    shake();
    EXPECT_EQ(first.size(), 1u);
    detector.detectShakeWithBlock(recordInto(second));
    shake();
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(VXGestureDetectorTest, ANullBlockInstallsNothing) {
    detector.detectShakeWithBlock(nullptr);
    EXPECT_FALSE(detector.isDetecting());
}

}  // namespace
