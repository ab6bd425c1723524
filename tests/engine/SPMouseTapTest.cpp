#include "app/engine/SPMouseTap.h"

#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/events/Input.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/RunLoop.h"
#include "tests/engine/FakeMouseTapEngine.h"
#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

// A session with the program's mouse tap started and its reports written down.
struct TapWorld {
    TestDesktop world;
    FakeMouseTapEngine engine;
    std::unique_ptr<SPMouseTap> tap;

    explicit TapWorld(bool suppressExternalModifiers = false) {
        world.session.defaults().setBool("SuppressExternalModifiers", suppressExternalModifiers);
        SPResetTouchTracking();
        tap = std::make_unique<SPMouseTap>(&engine);
        tap->setDelegate(&engine);
        tap->start();
    }
    ~TapWorld() { tap.reset(); }

    sim::SimUser& user() { return world.user(); }
    void post(EventType type, int64_t clickState = 1) {
        const Point p = pointerLocation();
        VXPostMouseEvent(type, clickState, p.x, p.y);
        world.settle();
    }
    // One line per event applications received: a short type name, the mouse event number,
    // what a drag retyping sets, the key code and the flags.
    Lines delivered() {
        static const std::map<EventType, std::string> names = {
            {kEventLeftMouseDown, "ldown"},     {kEventLeftMouseUp, "lup"},    {kEventRightMouseDown, "rdown"},
            {kEventRightMouseUp, "rup"},        {kEventMouseMoved, "moved"},   {kEventLeftMouseDragged, "ldrag"},
            {kEventRightMouseDragged, "rdrag"}, {kEventKeyDown, "keydown"},    {kEventKeyUp, "keyup"},
            {kEventFlagsChanged, "flags"},      {kEventScrollWheel, "scroll"}, {kEventTabletProximity, "prox"},
            {kEventOtherMouseDown, "odown"},    {kEventOtherMouseUp, "oup"},   {kEventOtherMouseDragged, "odrag"},
            {kEventGesture, "gesture"}};
        Lines lines;
        for (const auto& e : world.delivered()) {
            const EventType t = e->type();
            std::string line = names.count(t) ? names.at(t) : std::to_string(t);
            if (isMouseEventType(t)) line += " #" + std::to_string(e->integerValueField(kMouseEventNumber));
            if (t == kEventLeftMouseDragged || t == kEventRightMouseDragged || t == kEventOtherMouseDragged)
                line += " cs" + std::to_string(e->integerValueField(kMouseEventClickState)) + " p" +
                        std::to_string(static_cast<int>(e->doubleValueField(kMouseEventPressure)));
            if (t == kEventKeyDown || t == kEventKeyUp)
                line += " k" + std::to_string(e->integerValueField(kKeyboardEventKeycode));
            if (e->flags()) {
                char flags[32];
                std::snprintf(flags, sizeof flags, " f%#llx", static_cast<unsigned long long>(e->flags()));
                line += flags;
            }
            lines.push_back(line);
        }
        return lines;
    }
};

struct Row {
    const char* name;
    std::function<void(TapWorld&)> act;
    Lines reports;
    Lines delivered;
    bool suppressExternalModifiers = false;
};

constexpr EventFlags kShift = kEventFlagMaskShift;
constexpr EventFlags kControl = kEventFlagMaskControl;

EventRef flagsChanged(EventFlags flags) {
    EventRef e = Event::make(nullptr);
    e->setType(kEventFlagsChanged);
    e->setFlags(flags);
    return e;
}

const std::vector<Row> kRows = {
    {"event numbers and button slots",
     [](TapWorld& w) {
         w.user().press(0);
         w.user().release(0);
         w.user().moveTo({10, 10});
         w.user().press(1);
         w.user().release(1);
         w.user().press(40);
         w.user().release(32);  // shares the slot of every number from 32 up
         w.user().press(-5);    // and so do negative numbers
         w.user().release(INT64_MAX);
     },
     {"since button", "activity button", "d.pressed", "userClick", "d.released", "activity button", "d.pressed",
      "userClick", "d.released", "activity button", "d.pressed", "userClick", "d.released", "activity button",
      "d.pressed", "userClick", "d.released"},
     {"ldown #32767", "lup #32767", "moved #32767", "rdown #-32768", "rup #-32768", "odown #-32767", "oup #-32767",
      "odown #-32766", "oup #-32766"}},

    {"drag retyping and the dragging button",
     [](TapWorld& w) {
         w.tap->setDragType(kEventLeftMouseDragged);
         w.user().moveTo({5, 5});
         w.post(kEventMouseMoved, 0);  // the program's own moves keep their type
         w.user().press(0);            // the dragging button: swallowed, number given back
         w.user().press(1);
     },
     {"since button", "activity button", "sameButtonDown", "d.pressed", "activity button", "otherButtonDown"},
     {"ldrag #32766 cs1 p1", "moved #32766", "rdown #32767"}},

    {"own clicks count, a double click twice, and are no user activity",
     [](TapWorld& w) {
         w.post(kEventLeftMouseDown, 1);
         w.post(kEventLeftMouseUp, 1);
         w.post(kEventLeftMouseDown, 2);
         w.post(kEventLeftMouseUp, 2);
     },
     {"ownClick", "ownClick"},
     {"ldown #32767", "lup #32767", "ldown #-32768", "lup #-32768"}},

    {"the pop-up takes mouse events during the pointer override; its own release is not counted",
     [](TapWorld& w) {
         w.engine.swallow = {"override"};
         VXPointerOverrideSetActive(true);
         w.post(kEventLeftMouseDown);
         w.post(kEventLeftMouseUp);
         w.user().moveTo({3, 3});
         VXPointerOverrideSetActive(false);  // its moved event passes once the override is off
         w.world.settle();
     },
     {"override", "override", "override"},
     {"moved #32767"}},

    {"quick modifier tap",
     [](TapWorld& w) { w.user().tapModifier(kShift, 0.39); },
     {"modDown 0x20000", "modPressed 0x20000"},
     {"flags f0x20000", "flags"}},

    {"modifier held past the bounce interval",
     [](TapWorld& w) { w.user().tapModifier(kShift, 0.41); },
     {"modDown 0x20000", "modUp 0x20000"},
     {"flags f0x20000", "flags"}},

    {"a modifier held and released while a menu tracks is still a hold",
     [](TapWorld& w) {
         w.user().holdModifier(kShift);
         RunLoop::main().performAt(w.world.now() + 0.6, [&w] {
             w.world.events().postFromHardware(Event::makeKeyboard(nullptr, kKeyCodeShift, false));
         });
         RunLoop::main().runFor(0.7, RunLoopMode::EventTracking);
     },
     {"modDown 0x20000", "modUp 0x20000"},
     {"flags f0x20000", "flags"}},

    {"a key between press and release makes it a hold",
     [](TapWorld& w) {
         w.user().holdModifier(kShift);
         w.user().typeKey(0);
         w.user().releaseModifier(kShift);
     },
     {"modDown 0x20000", "since key", "activity key", "modUp 0x20000"},
     {"flags f0x20000", "keydown k0 f0x20000", "keyup k0 f0x20000", "flags"}},

    {"a mouse press between press and release makes it a hold",
     [](TapWorld& w) {
         w.user().holdModifier(kShift);
         w.user().click();
         w.user().releaseModifier(kShift);
     },
     {"modDown 0x20000", "since button", "activity button", "d.pressed", "userClick", "d.released", "modUp 0x20000"},
     {"flags f0x20000", "ldown #32767 f0x20000", "lup #32767 f0x20000", "flags"}},

    {"a swallowed quick tap hides the release",
     [](TapWorld& w) {
         w.engine.swallow = {"modPressed"};
         w.user().tapModifier(kShift);
     },
     {"modDown 0x20000", "modPressed 0x20000"},
     {"flags f0x20000"}},

    {"one flags change with a press and a swallowed release passes the press",
     [](TapWorld& w) {
         w.engine.swallow = {"modPressed"};
         w.user().holdModifier(kControl);
         w.user().send(flagsChanged(kShift));
     },
     {"modDown 0x40000", "modDown 0x20000", "modPressed 0x40000"},
     {"flags f0x40000", "flags f0x60000"}},

    {"Escape, other keys, scroll, gesture and pen activity",
     [](TapWorld& w) {
         w.engine.swallow = {"esc"};
         w.user().typeKey(kKeyCodeEscape);
         w.user().typeKey(1);
         w.user().typeKey(2);
         w.user().scroll(1);
         w.user().scroll(-1);
         w.user().gesture({{1, 0, kTouchPhaseBegan}});
         w.user().gesture({{1, 0, kTouchPhaseMoved}, {2, 0, kTouchPhaseBegan}});
         w.user().tabletProximity(true);
         w.user().tabletProximity(false);
         w.user().gesture({{1, 0, kTouchPhaseEnded}, {2, 0, kTouchPhaseEnded}});
     },
     {"esc", "since key", "activity key", "activity key", "since scroll", "since gesture", "since penLeft"},
     {"keyup k53", "keydown k1", "keyup k1", "keydown k2", "keyup k2", "scroll", "scroll", "gesture", "gesture", "prox",
      "prox", "gesture"}},

    {"drag flags dropped between events are released before the next event",
     [](TapWorld& w) {
         w.tap->setDragFlags(kShift);
         w.user().moveTo({1, 1});
         w.tap->setDragFlags(0);
         w.user().moveTo({2, 2});
     },
     {},
     {"moved #32766 f0x20000", "flags", "moved #32766"}},

    {"a key down that drops the drag flags releases them, keeping its own flags",
     [](TapWorld& w) {
         w.tap->setDragFlags(kShift);
         w.user().moveTo({1, 1});
         w.engine.onEscape = [&w] { w.tap->setDragFlags(0); };
         w.user().typeKey(kKeyCodeEscape);
     },
     {"esc"},
     {"moved #32766 f0x20000", "flags", "keydown k53", "keyup k53"}},

    {"suppressed external modifiers never reach the handlers; fn does",
     [](TapWorld& w) {
         w.user().holdModifier(kShift);
         w.user().holdModifier(kEventFlagMaskSecondaryFn);
         w.user().typeKey(0);
     },
     {"modDown 0x800000", "since key", "activity key"},
     {"flags", "flags f0x800000", "keydown k0 f0x820000", "keyup k0 f0x820000"},
     true},
};

class SPMouseTapSequence : public ::testing::TestWithParam<Row> {};

TEST_P(SPMouseTapSequence, EventSequencesGiveReportsAndEvents) {
    const Row& row = GetParam();
    TapWorld w(row.suppressExternalModifiers);
    row.act(w);
    EXPECT_EQ(w.engine.log, row.reports);
    EXPECT_EQ(w.delivered(), row.delivered);
    VXPointerOverrideSetActive(false);
}
INSTANTIATE_TEST_SUITE_P(, SPMouseTapSequence, ::testing::ValuesIn(kRows), rowsNamedBy(&Row::name));

TEST(SPMouseTapTest, WithoutPermissionThereIsNoTapAndTheEngineIsTold) {
    TestDesktop world({.trusted = false});
    FakeMouseTapEngine engine;
    SPMouseTap tap(&engine);
    tap.start();
    EXPECT_FALSE(tap.isActive());
    EXPECT_EQ(engine.log, Lines{"tapFailed"});
}

TEST(SPMouseTapTest, StartAndStopAreAnnouncedAndIdempotent) {
    TapWorld w;
    int notices = 0;
    auto observation = w.tap->observe("active", [&](const Change&) { ++notices; });
    w.tap->start();
    EXPECT_EQ(notices, 0);
    w.tap->setActive(false);
    EXPECT_FALSE(w.tap->isActive());
    EXPECT_EQ(notices, 1);
    w.tap->stop();
    w.user().typeKey(1);
    EXPECT_TRUE(w.engine.log.empty());
    w.tap->setActive(true);
    EXPECT_EQ(notices, 2);
    w.user().typeKey(1);
    EXPECT_EQ(w.engine.log, (Lines{"since key", "activity key"}));
}

TEST(SPMouseTapTest, BadDragTypesAreRefused) {
    SPMouseTap tap(nullptr);
    tap.setDragType(kEventRightMouseDragged);
    try {
        tap.setDragType(9);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "bad drag type: 9");
    }
    EXPECT_EQ(tap.dragType(), kEventRightMouseDragged);
}

TEST(SPMouseTapTest, ATimedOutTapIsEnabledAgainAndForgetsTheFingers) {
    TapWorld w;
    w.user().gesture({{1, 0, kTouchPhaseBegan}});
    EXPECT_EQ(SPCurrentFingerCount(), 1u);
    w.engine.onEscape = [&w] { w.world.session.clock().sleepFor(EventTap::kCallbackTimeout + 1); };
    w.user().typeKey(kKeyCodeEscape);
    EXPECT_EQ(SPCurrentFingerCount(), 0u);
    w.engine.log.clear();
    w.user().typeKey(1);
    EXPECT_EQ(w.engine.log, (Lines{"since key", "activity key"}));
}

TEST(SPMouseTapTest, FingerCountsAroundAMove) {
    TapWorld w;
    SPResetTouchTracking();
    w.user().gesture({{1, 0, kTouchPhaseBegan}, {2, 0, kTouchPhaseBegan}});
    w.tap->startMoveDetectWithLocation(VXPoint(0, 0));
    w.user().moveTo({50, 0});
    EXPECT_EQ(w.tap->initialFingers(), 2u);
    w.user().gesture({{1, 0, kTouchPhaseMoved}, {2, 0, kTouchPhaseMoved}, {3, 0, kTouchPhaseBegan}});
    w.user().gesture({{2, 0, kTouchPhaseEnded}, {3, 0, kTouchPhaseEnded}});
    EXPECT_EQ(w.tap->maxFingers(), 3u);
    EXPECT_EQ(w.tap->minFingers(), 1u);
    EXPECT_TRUE(w.tap->activitySinceRest(SPActivityMoved));
    EXPECT_TRUE(w.tap->activitySinceRest(SPActivityGesture));
    SPResetTouchTracking();
}

}  // namespace
