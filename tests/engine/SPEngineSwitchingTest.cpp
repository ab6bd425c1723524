#include "tests/engine/EngineWorld.h"

#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPMouseTap.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

void revokePermission(EngineWorld& w) {
    w.world.session.setAccessibilityTrusted(false);
    VXUniversalAccessHelper::sharedInstance().refreshState();
    w.user().rest(0.1);
}

TEST(SPEngineSwitching, OnWithoutPermissionAsksForTheGuideAndStaysOff) {
    EngineWorld w(/*trusted=*/false, /*on=*/false);
    w.engine().setStillpressOn(true);
    w.user().rest(0.1);
    EXPECT_EQ(w.delegate->log, (Lines{"needsAX"}));
    EXPECT_FALSE(w.engine().stillpressOn());
    EXPECT_FALSE(w.engine().tap().isActive());
    w.dwellAt({300, 240});
    EXPECT_TRUE(w.buttons().empty());
}

TEST(SPEngineSwitching, OnWithPermissionSelectsTheDefaultAndAsksForTheTutorialOnlyOnce) {
    EngineWorld w(/*trusted=*/true, /*on=*/false);
    EXPECT_EQ(w.selected(), "No-Click");
    EXPECT_FALSE(VXStatusItemController::sharedInstance().enabled());
    EngineWorld::defaults().setBool("SP2HasRunTutorial", false);
    w.engine().setStillpressOn(true);
    w.user().rest(0.1);
    EXPECT_EQ(w.delegate->log, (Lines{"needsTutorial"}));
    EXPECT_EQ(w.selected(), "Click");
    EXPECT_TRUE(VXStatusItemController::sharedInstance().enabled());
    w.engine().setStillpressOn(true);  // already on: nothing
    w.user().rest(0.1);
    EXPECT_EQ(w.delegate->log.size(), 1u);
    w.engine().setStillpressOn(false);
    EXPECT_EQ(w.selected(), "No-Click");
    EXPECT_FALSE(w.engine().tap().isActive());
}

TEST(SPEngineSwitching, PermissionLostWhileOnWarnsAndSwitchesOff) {
    EngineWorld w;
    revokePermission(w);
    EXPECT_EQ(w.delegate->log, (Lines{"warnAX"}));
    EXPECT_FALSE(w.engine().stillpressOn());
    EXPECT_FALSE(VXStatusItemController::sharedInstance().enabled());
}

// The permission can go without a notice; the next click finds out. A drag then in progress is
// released once, and clicking goes off without coming back through the click pipeline.
TEST(SPEngineSwitching, PermissionGoneUnnoticedDuringADragDropsItOnceAndSwitchesOff) {
    EngineWorld w;
    w.select("Drag");
    w.dwellAt({300, 240});
    w.world.session.setAccessibilityTrusted(false);
    w.dwellAt({420, 300});
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240)", "up0 (420,300)"}));
    EXPECT_FALSE(w.engine().stillpressOn());
    EXPECT_FALSE(w.engine().clickMachine().isDragging());
}

// Whoever writes the setting, a drag in progress is released before clicking stops.
TEST(SPEngineSwitching, AnyWriterSwitchingOffReleasesTheDrag) {
    EngineWorld w;
    w.select("HeldDrag");
    w.dwellAt({300, 240});
    EngineWorld::defaults().setBool("AutoClickOn", false);
    w.finish();
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240)", "up0 (300,240)"}));
    EXPECT_EQ(w.engine().tap().dragType(), 0u);
}

TEST(SPEngineSwitching, HoveringAnActivationAreaSwitchesOnOnlyWhenReady) {
    EngineWorld w(/*trusted=*/true, /*on=*/false);
    VXStatusItemController& item = VXStatusItemController::sharedInstance();
    item.setReady(false);
    w.engine().setMouseInActivationArea(true);
    w.user().rest(3);
    EXPECT_FALSE(w.engine().stillpressOn());
    w.engine().setMouseInActivationArea(false);
    item.setReady(true);
    w.engine().setMouseInActivationArea(true);
    w.user().rest(3);
    EXPECT_TRUE(w.engine().stillpressOn());
    item.setReady(false);
}

}  // namespace
