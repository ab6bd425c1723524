#include "tests/engine/DecisionWorld.h"

#include "VXKit/foundation/VXPointerOverride.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;

TEST(SPClickEventTest, AnEventCopiesWhatTheTapSawOfTheMovement) {
    DecisionWorld w;
    w.restAt({300, 300});
    w.user().gesture({{1, 1, platform::kTouchPhaseBegan}, {2, 1, platform::kTouchPhaseBegan}});
    w.user().gesture({{2, 1, platform::kTouchPhaseEnded}});
    w.user().scroll(1);
    auto moved = platform::Event::makeMouse(nullptr, platform::kEventMouseMoved, {300, 300}, 0);
    w.session.events().postAs(400, platform::EventTapLocation::Session, moved);
    w.user().settle();

    SPClick* click = w.engine.clickNamed("Double-Click");
    SPClickEvent::Ptr event = SPClickEvent::make(click, SPClickEventSource::Dwell, VXPoint(300, 300), w.engine);
    EXPECT_EQ(event->selectedClick(), click);
    EXPECT_EQ(event->actualClick(), click);
    EXPECT_EQ(event->source(), SPClickEventSource::Dwell);
    EXPECT_EQ(event->uiState().mouseElementRole(), "AXTextArea");
    EXPECT_EQ(event->initialFingers(), 0u);
    EXPECT_EQ(event->minFingers(), 0u);
    EXPECT_EQ(event->maxFingers(), 2u);
    EXPECT_EQ(event->initialActivePid(), 300);
    EXPECT_TRUE(event->scrollWheelWasUsed());
    EXPECT_EQ(event->movementCausedByApp(), "com.example.Viewer");
}

// The drop of a drag made from a button press inside the tap's callback waits for nobody.
TEST(SPClickEventTest, AButtonDuringADragMakesNoHitTest) {
    DecisionWorld w;
    const platform::TimePoint start = w.session.clock().now();
    SPClickEvent::Ptr event = SPClickEvent::make(w.engine.clickNamed("Mouse-Up"), SPClickEventSource::ButtonDuringDrag,
                                                 VXPoint(1100, 660), w.engine);
    EXPECT_EQ(w.session.clock().now(), start);
    EXPECT_FALSE(event->uiState().mouseElement());
    EXPECT_FALSE(event->uiState().mouseAppIsBusy());
    EXPECT_EQ(event->uiState().mouseFlippedLocation(), VXPoint(1100, 660));
}

TEST(SPClickEventTest, AnEventWithoutALocationIsTakenWhereThePointerOverrideHoldsThePointer) {
    DecisionWorld w;
    w.user().moveTo({300, 300});
    VXPointerOverrideSetActive(true);
    VXPointerOverrideSetLocation(690, 490, 690, 410);
    SPClickEvent::Ptr event = SPClickEvent::make(w.engine.clickNamed("Click"), SPClickEventSource::Dwell, w.engine);
    VXPointerOverrideSetActive(false);
    EXPECT_EQ(event->uiState().mouseFlippedLocation(), VXPoint(690, 490));
    EXPECT_EQ(event->uiState().mouseElementRole(), "AXGrowArea");
}

// A refused click leaves a resting finger counted, so the finger rule still sees it next time.
TEST(SPClickEventTest, CompletionAndCancellationReachTheEngineAndLeaveTheFingersAlone) {
    DecisionWorld w;
    w.user().gesture({{1, 1, platform::kTouchPhaseBegan}});
    SPClickEvent::Ptr event =
        SPClickEvent::make(w.engine.clickNamed("Click"), SPClickEventSource::Dwell, VXPoint(300, 300), w.engine);
    event->markAsCancelled("Trackpad gesture.");
    EXPECT_EQ(SPCurrentFingerCount(), 1u);
    event->markAsComplete();
    EXPECT_EQ(w.engine.log, (std::vector<std::string>{"cancelled: Trackpad gesture.", "complete"}));
}

// A click over an application that does not answer names no application: the engine keeps the
// last one it clicked.
TEST(SPClickEventTest, OnlyASnapshotWithAProcessNamesTheClickedApplication) {
    DecisionWorld w;
    EXPECT_TRUE(SPUIState(VXPoint(300, 300), 0, false).knowsMouseApplication());
    EXPECT_FALSE(SPUIState(VXPoint(1100, 660), 0, false).knowsMouseApplication());
}

}  // namespace
