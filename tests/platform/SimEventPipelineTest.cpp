#include "platform/events/EventSource.h"
#include "platform/events/Input.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/Thread.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A tap on the main run loop that writes down what it saw and may change or swallow it.
struct RecordingTap {
    std::vector<std::string>* log;
    std::string name;
    std::function<EventRef(EventTapProxy, const EventRef&)> act;
    std::shared_ptr<EventTap> tap;

    RecordingTap(std::vector<std::string>* l, std::string n,
                 std::function<EventRef(EventTapProxy, const EventRef&)> a = nullptr,
                 EventTapOptions options = EventTapOptions::Default)
        : log(l), name(std::move(n)), act(std::move(a)) {
        tap = EventTap::create(EventTapLocation::Session, EventTapPlacement::HeadInsert, options, ~EventMask{0},
                               [this](EventTapProxy proxy, EventType type, const EventRef& e) {
                                   log->push_back(name + ":" + std::to_string(type));
                                   return act ? act(proxy, e) : e;
                               });
        if (tap) RunLoop::main().addSource(tap->runLoopSource(), RunLoopMode::Common);
    }
    ~RecordingTap() {
        if (tap) tap->invalidate();
    }
};

EventRef keyEvent(uint16_t code) { return Event::makeKeyboard(nullptr, code, true); }

std::vector<int64_t> keyCodes(const std::vector<EventRef>& events) {
    std::vector<int64_t> codes;
    for (const auto& e : events) codes.push_back(e->integerValueField(kKeyboardEventKeycode));
    return codes;
}

class SimEventPipelineTest : public testing::Test {
protected:
    TestDesktop world;
    std::vector<std::string> log;
};

TEST_F(SimEventPipelineTest, TapsNeedTrust) {
    world.session.setAccessibilityTrusted(false);
    EXPECT_EQ(RecordingTap(&log, "a").tap, nullptr);
    world.session.setAccessibilityTrusted(true);
    EXPECT_NE(RecordingTap(&log, "a").tap, nullptr);
}

TEST_F(SimEventPipelineTest, InputPassesTheNewestTapFirstAndTapsMayChangeOrSwallow) {
    RecordingTap older(&log, "older", [](EventTapProxy, const EventRef& e) {
        return e->integerValueField(kKeyboardEventKeycode) == 2 ? nullptr : e;
    });
    RecordingTap newer(&log, "newer", [](EventTapProxy, const EventRef& e) {
        if (e->integerValueField(kKeyboardEventKeycode) == 1) e->setIntegerValueField(kKeyboardEventKeycode, 11);
        return e;
    });
    world.user().keyDown(1);
    world.user().keyDown(2);
    EXPECT_EQ(log, (std::vector<std::string>{"newer:10", "older:10", "newer:10", "older:10"}));
    EXPECT_EQ(keyCodes(world.delivered()), (std::vector<int64_t>{11}));
}

TEST_F(SimEventPipelineTest, PostingPointsAndTapProxy) {
    // The newest tap posts an extra key through its proxy: the taps after it see it, it does not.
    RecordingTap older(&log, "older");
    RecordingTap newer(&log, "newer", [](EventTapProxy proxy, const EventRef& e) {
        if (e->integerValueField(kKeyboardEventKeycode) == 1) postEventFromTap(proxy, keyEvent(5));
        return e;
    });
    postEvent(EventTapLocation::Session, keyEvent(1));
    postEvent(EventTapLocation::AnnotatedSession, keyEvent(2));
    world.settle();
    EXPECT_EQ(log, (std::vector<std::string>{"newer:10", "older:10", "older:10"}));
    EXPECT_EQ(keyCodes(world.delivered()), (std::vector<int64_t>{2, 5, 1}));
}

TEST_F(SimEventPipelineTest, DisabledAndListenOnlyTapsDoNotChangeTheStream) {
    RecordingTap off(&log, "off", [](EventTapProxy, const EventRef&) { return nullptr; });
    off.tap->setEnabled(false);
    RecordingTap listener(
        &log, "listener", [](EventTapProxy, const EventRef&) { return nullptr; }, EventTapOptions::ListenOnly);
    world.user().keyDown(3);
    EXPECT_EQ(log, (std::vector<std::string>{"listener:10"}));
    EXPECT_EQ(keyCodes(world.delivered()), (std::vector<int64_t>{3}));
}

TEST_F(SimEventPipelineTest, ACallbackThatRunsTooLongDisablesItsTapAndIsTold) {
    RecordingTap slow(&log, "slow", [this](EventTapProxy, const EventRef& e) {
        if (e->type() == kEventKeyDown) world.session.clock().sleepFor(EventTap::kCallbackTimeout + 0.5);
        return e;
    });
    world.user().keyDown(4);
    EXPECT_FALSE(slow.tap->isEnabled());
    EXPECT_EQ(log, (std::vector<std::string>{"slow:10", "slow:" + std::to_string(kEventTapDisabledByTimeout)}));
    world.user().keyDown(6);  // passes unseen while disabled
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(keyCodes(world.delivered()), (std::vector<int64_t>{4, 6}));
}

TEST_F(SimEventPipelineTest, PostedEventsMoveThePointerChangeModifiersAndCarryThePoster) {
    postEvent(EventTapLocation::Session, Event::makeMouse(nullptr, kEventMouseMoved, {30, 40}, 0));
    EXPECT_EQ(pointerLocation(), (Point{30, 40}));

    EventSource source(EventSourceStateID::CombinedSession);
    postEvent(EventTapLocation::AnnotatedSession, Event::makeKeyboard(&source, kKeyCodeCommand, true));
    EXPECT_EQ(currentModifierFlags(), kEventFlagMaskCommand);
    EXPECT_EQ(EventSource(EventSourceStateID::CombinedSession).flags(), kEventFlagMaskCommand);
    EXPECT_EQ(EventSource(EventSourceStateID::Private).flags(), 0u);
    EXPECT_EQ(Event::make(nullptr)->flags(), kEventFlagMaskCommand);

    world.user().keyDown(kKeyCodeShift);
    world.events().postAs(321, EventTapLocation::Session, keyEvent(7));
    postEvent(EventTapLocation::AnnotatedSession, Event::makeKeyboard(&source, kKeyCodeCommand, false));
    world.settle();
    EXPECT_EQ(currentModifierFlags(), kEventFlagMaskShift);

    struct Expected {
        EventType type;
        EventFlags flags;
        int64_t pid;
    };
    const Expected expected[] = {{kEventMouseMoved, 0, 100},
                                 {kEventFlagsChanged, kEventFlagMaskCommand, 100},
                                 {kEventFlagsChanged, kEventFlagMaskCommand | kEventFlagMaskShift, 0},
                                 {kEventKeyDown, kEventFlagMaskCommand | kEventFlagMaskShift, 321},
                                 {kEventFlagsChanged, kEventFlagMaskShift, 100}};
    const auto events = world.delivered();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i]->type(), expected[i].type);
        EXPECT_EQ(events[i]->flags(), expected[i].flags);
        EXPECT_EQ(events[i]->integerValueField(kEventSourceUnixProcessID), expected[i].pid);
    }
}

TEST_F(SimEventPipelineTest, EventsFromOneThreadArriveInOrder) {
    RecordingTap tap(&log, "tap");
    constexpr int kCount = 50;
    {
        Thread poster("poster", [] {
            for (int i = 0; i < kCount; ++i) postEvent(EventTapLocation::Session, keyEvent(static_cast<uint16_t>(i)));
        });
        RunLoop::main().runFor(0.1);
    }
    world.settle();
    std::vector<int64_t> expected;
    for (int i = 0; i < kCount; ++i) expected.push_back(i);
    EXPECT_EQ(keyCodes(world.delivered()), expected);
}

TEST_F(SimEventPipelineTest, ApplicationsReceiveWhatIsUnderThePointerOrFrontmost) {
    auto& front = world.session.workspace().launch("com.example.front", "Front");
    auto& under = world.session.workspace().launch("com.example.under", "Under");
    world.session.workspace().activate(front.pid());
    world.events().setWindowOwnerLookup([&](Point p) { return p.x < 100 ? under.pid() : 0; });
    world.user().moveTo({50, 50});
    world.user().click();
    world.user().typeKey(3);
    world.user().moveTo({500, 50});
    EXPECT_EQ(world.events().receivedBy(under.pid()).size(), 3u);
    EXPECT_EQ(world.events().receivedBy(front.pid()).size(), 3u);
}

// An application believes a button held from its press to its release, and the modifiers of the
// last flags change it saw; the flags on mouse and key events do not change that.
TEST_F(SimEventPipelineTest, EachApplicationKeepsWhatItReceivedAndWhatItBelievesHeld) {
    auto& editor = world.session.workspace().launch("com.example.editor", "Editor");
    world.session.workspace().activate(editor.pid());
    const auto& received = editor.received();
    world.user().press(0);
    world.user().press(4);
    world.user().holdModifier(kEventFlagMaskShift);
    EXPECT_EQ(received.buttonsHeld(), (std::set<int64_t>{0, 4}));
    EXPECT_EQ(received.modifiersHeld(), kEventFlagMaskShift);
    world.user().release(0);
    EXPECT_EQ(received.buttonsHeld(), std::set<int64_t>{4});
    // A click that carries Command is no Command key.
    EventRef click = Event::makeMouse(nullptr, kEventRightMouseUp, {10, 10}, 7);
    click->setFlags(kEventFlagMaskCommand);
    world.events().postAs(900, EventTapLocation::Session, click);
    world.user().releaseModifier(kEventFlagMaskShift);
    world.user().release(4);
    EXPECT_TRUE(received.believesNothingHeld());

    const std::vector<platform::sim::SimReceivedEvent> events = received.events();
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[2].type, kEventFlagsChanged);
    EXPECT_EQ(events[2].buttonsHeld, (std::set<int64_t>{0, 4}));
    EXPECT_EQ(events[4].button, 1);  // a right release names the right button, whatever its field says
    EXPECT_EQ(events[4].poster, 900);
    EXPECT_EQ(events[4].modifiersHeld, kEventFlagMaskShift);
    EXPECT_EQ(received.since(5).size(), 2u);

    // The history keeps the newest events only, numbered on.
    for (size_t i = 0; i < platform::sim::SimReceivedEvents::kKept; ++i)
        world.user().moveTo({20.0 + static_cast<double>(i % 7), 20});
    EXPECT_EQ(received.events().size(), platform::sim::SimReceivedEvents::kKept);
    EXPECT_EQ(received.events().front().number, 8u);
    EXPECT_EQ(received.count(), 7 + platform::sim::SimReceivedEvents::kKept);
    EXPECT_TRUE(received.since(received.count()).empty());
}

TEST(EventTest, FieldsSaturateAndOutOfRangeFieldsAreInert) {
    Event e;
    e.setDoubleValueField(kMouseEventPressure, 0.75);
    EXPECT_EQ(e.doubleValueField(kMouseEventPressure), 0.75);
    EXPECT_EQ(e.integerValueField(kMouseEventPressure), 0);
    e.setDoubleValueField(kMouseEventPressure, 1e300);
    EXPECT_EQ(e.integerValueField(kMouseEventPressure), INT64_MAX);
    e.setDoubleValueField(kMouseEventPressure, std::nan(""));
    EXPECT_EQ(e.integerValueField(kMouseEventPressure), 0);
    e.setIntegerValueField(kEventSourceUserData, INT64_MIN);
    EXPECT_EQ(e.integerValueField(kEventSourceUserData), INT64_MIN);
    e.setIntegerValueField(kEventFieldCount + 7, 5);
    EXPECT_EQ(e.integerValueField(kEventFieldCount + 7), 0);
}

}  // namespace
