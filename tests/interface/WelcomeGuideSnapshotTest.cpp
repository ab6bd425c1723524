// Pictures of the guide's pages, below the status item, as the user sees them. They are written
// to the run's pictures folder, or to the folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/interface_tests
//   --gtest_filter='WelcomeGuideSnapshot*'
#include "AppRun.h"

#include "VXKit/interface/VXStatusBubbleWindow.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPWelcomeWindowController.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/StatusBar.h"
#include "tests/support/SnapshotPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;
using stillpress::test::AppRun;

namespace {

SPWelcomeWindowController& guide() {
    return *dynamic_cast<SPAppDelegate*>(Application::shared()->delegate())->existingWelcomeWindowController();
}

double brightness(Color c) { return (c.red + c.green + c.blue) / 3; }
double colourDistance(Color a, Color b) {
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

}  // namespace

TEST(WelcomeGuideSnapshot, EachPageHangsBelowTheStatusItem) {
    AppRun app(AppRun::Run::first);
    app.session.windowServer().setPointerLocation(std::nullopt);
    const struct {
        const char* picture;
        const char* page;
        void (SPWelcomeWindowController::*show)();
    } pages[] = {
        {"guide-loading", "loading", &SPWelcomeWindowController::doLoading},
        {"guide-welcome", "welcome", &SPWelcomeWindowController::doWelcome},
        {"guide-accessibility", "accessibility", &SPWelcomeWindowController::doAX},
        {"guide-accessibility-2", "accessibility, second page", &SPWelcomeWindowController::doAX2mav},
        {"guide-access-granted", "access granted", &SPWelcomeWindowController::doAXDone},
        {"guide-warning", "warning", &SPWelcomeWindowController::doWarning},
        {"guide-tutorial", "tutorial", &SPWelcomeWindowController::doTutorial},
        {"guide-upgrade", "upgrade welcome", &SPWelcomeWindowController::doUpgradeWelcome},
    };
    app.at(1, [&] {
        const Rect item = AppRun::statusItem().statusItem()->frame();
        for (const auto& page : pages) {
            SCOPED_TRACE(page.page);
            (guide().*page.show)();
            RunLoop::main().runFor(0.5);  // the bounce of the welcome page settles
            EXPECT_EQ(guide().pageShown(), page.page);
            const Rect bubble = guide().window().frame();
            EXPECT_EQ(bubble.maxY(), item.minY() - 3) << "the nub's tip two points below the item";
            SPWriteSnapshotPicture(app.session.windowServer(), Rect(1010, 600, 430, 300), page.picture);

            // The nub rises under the item's middle, the desktop shows beside it.
            auto at = [&](double x, double y) {
                return app.session.windowServer().composite(Rect(Point{x, y}, Size{1, 1})).colorAt(0, 0);
            };
            // The whole balloon shows: the screen's last column beside it is the bare desktop (no
            // box cut off there, no shadow), and the desktop shows past its rounded corners.
            const double box = bubble.maxY() - VXBubbleWindow::kNubSize;
            for (double y = bubble.minY() - 8; y < box; y += 4) {
                SCOPED_TRACE(y);
                EXPECT_LT(colourDistance(at(1439, y), at(900, y)), 0.02);
            }
            EXPECT_LT(brightness(at(bubble.maxX() - 1, box - 1)), 0.8) << "the top right corner is round";
            EXPECT_LT(brightness(at(bubble.maxX() - 1, bubble.minY())), 0.8) << "the bottom right corner is round";
            EXPECT_GT(brightness(at(item.midX(), bubble.maxY() - 3)), 0.9);
            EXPECT_LT(brightness(at(item.midX() - 14, bubble.maxY() - 3)), 0.8);
            // Light box, dark title text near its top left.
            EXPECT_GT(brightness(at(bubble.minX() + 12, box - 30)), 0.9);
        }
    });
    app.run(10);
}
