#include "VXKit/foundation/VXKeyPresser.h"
#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "platform/events/Input.h"
#include "platform/foundation/time/RunLoop.h"
#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// What applications received from the program, as "type key flags".
std::vector<std::string> ownDeliveries(TestDesktop& world) {
    std::vector<std::string> lines;
    for (const auto& e : world.delivered()) {
        if (e->integerValueField(kEventSourceUnixProcessID) != world.session.ownApplication().pid()) continue;
        char line[96];
        std::snprintf(line, sizeof line, "%s %lld %#llx", VXEventTypeName(e->type()),
                      static_cast<long long>(e->integerValueField(kKeyboardEventKeycode)),
                      static_cast<unsigned long long>(e->flags()));
        lines.push_back(line);
    }
    return lines;
}

TEST(VXSyntheticEventsTest, TheMarkerIsOneNonZeroValueForEveryThread) {
    const uint64_t marker = VXOwnEventMarker();
    EXPECT_NE(marker, 0u);
    std::vector<uint64_t> seen(4);
    std::vector<std::thread> threads;
    for (auto& s : seen) threads.emplace_back([&s] { s = VXOwnEventMarker(); });
    for (auto& t : threads) t.join();
    for (uint64_t s : seen) EXPECT_EQ(s, marker);
}

TEST(VXSyntheticEventsTest, PostedMouseEventsAreOwnAndCarryTheirFields) {
    TestDesktop world;
    world.user().holdModifier(kEventFlagMaskAlternate);
    VXPostMouseEventWithFlags(kEventLeftMouseDown, 2, kEventFlagMaskShift, 12, 34);
    world.user().click();
    const auto events = world.delivered();
    ASSERT_EQ(events.size(), 4u);
    const EventRef& posted = events[1];
    EXPECT_TRUE(VXIsOwnEvent(*posted));
    EXPECT_EQ(posted->type(), kEventLeftMouseDown);
    EXPECT_EQ(posted->location(), (Point{12, 34}));
    EXPECT_EQ(posted->flags(), kEventFlagMaskAlternate | kEventFlagMaskShift);
    EXPECT_EQ(posted->integerValueField(kMouseEventClickState), 2);
    EXPECT_EQ(posted->integerValueField(kMouseEventButtonNumber), 0);
    EXPECT_EQ(pointerLocation(), (Point{12, 34}));
    EXPECT_FALSE(VXIsOwnEvent(*events[2]));
}

struct KeyPress {
    const char* what;
    EventFlags held;
    EventFlags wanted;
    std::vector<std::string> sequence;
};
const KeyPress kKeyPresses[] = {
    {"command shift, none held",
     0,
     kEventFlagMaskCommand | kEventFlagMaskShift,
     {"NSFlagsChanged 55 0x100000", "NSFlagsChanged 56 0x120000", "NSKeyDown 8 0x120000", "NSKeyUp 8 0x120000",
      "NSFlagsChanged 55 0x20000", "NSFlagsChanged 56 0"}},
    {"command shift, shift held",
     kEventFlagMaskShift,
     kEventFlagMaskCommand | kEventFlagMaskShift,
     {"NSFlagsChanged 55 0x120000", "NSKeyDown 8 0x120000", "NSKeyUp 8 0x120000", "NSFlagsChanged 55 0x20000"}},
    {"command, command held",
     kEventFlagMaskCommand,
     kEventFlagMaskCommand,
     {"NSKeyDown 8 0x100000", "NSKeyUp 8 0x100000"}},
    // Only Command, Option, Control and Shift have keys to press.
    {"fn, none held", 0, kEventFlagMaskSecondaryFn, {"NSKeyDown 8 0x800000", "NSKeyUp 8 0"}},
};

class VXSyntheticKeyPress : public ::testing::TestWithParam<KeyPress> {};

TEST_P(VXSyntheticKeyPress, KeyPressSequences) {
    const KeyPress& c = GetParam();
    TestDesktop world;
    if (c.held) world.user().holdModifier(c.held);
    const TimePoint began = world.now();
    VXPressKeyWithModifiers(VXKeyPresser::kKeyCodeC, c.wanted);
    EXPECT_DOUBLE_EQ(world.now() - began, 0.075);
    EXPECT_EQ(ownDeliveries(world), c.sequence);
    EXPECT_EQ(currentModifierFlags(), c.held);
}
INSTANTIATE_TEST_SUITE_P(, VXSyntheticKeyPress, ::testing::ValuesIn(kKeyPresses), rowsNamedBy(&KeyPress::what));

TEST(VXSyntheticEventsTest, TheKeyPresserPressesCommandAndTheKeyLaterOnTheMainQueue) {
    TestDesktop world;
    VXKeyPresser::pressCommandV();
    EXPECT_TRUE(ownDeliveries(world).empty());
    RunLoop::main().runFor(0.2);
    EXPECT_EQ(ownDeliveries(world), (std::vector<std::string>{"NSFlagsChanged 55 0x100000", "NSKeyDown 9 0x100000",
                                                              "NSKeyUp 9 0x100000", "NSFlagsChanged 55 0"}));
}

TEST(VXSyntheticEventsTest, PointerOverride) {
    TestDesktop world;
    warpPointer({300, 200});
    VXPointerOverrideSetActive(false);
    EXPECT_TRUE(world.delivered().empty());

    VXPointerOverrideSetActive(true);
    EXPECT_EQ(VXPoint::currentFlippedMouseLocation(), VXPoint(300, 200));
    VXPointerOverrideSetLocation(100, 100, 100, 800);
    VXPointerOverrideSetActive(true);
    warpPointer({5, 5});
    EXPECT_TRUE(VXPointerOverrideIsActive());
    EXPECT_EQ(VXPoint::currentFlippedMouseLocation(), VXPoint(100, 100));
    EXPECT_EQ(VXPoint::currentUnflippedMouseLocation(), VXPoint(100, 800));

    VXPointerOverrideSetActive(false);
    world.settle();
    const auto events = world.delivered();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->type(), kEventMouseMoved);
    EXPECT_EQ(events[0]->location(), (Point{100, 100}));
    EXPECT_TRUE(VXIsOwnEvent(*events[0]));
    EXPECT_EQ(VXPoint::currentFlippedMouseLocation(), VXPoint(100, 100));
    EXPECT_EQ(VXPoint::currentUnflippedMouseLocation(), VXPoint(100, 800));
}

TEST(VXSyntheticEventsTest, EventTypeNames) {
    EXPECT_STREQ(VXEventTypeName(1), "NSLeftMouseDown");
    EXPECT_STREQ(VXEventTypeName(12), "NSFlagsChanged");
    EXPECT_STREQ(VXEventTypeName(31), "NSEventTypeSwipe");
    for (EventType unknown : {0u, 21u, 28u, 32u, 0xFFFFFFFEu}) EXPECT_STREQ(VXEventTypeName(unknown), "unk");
}

}  // namespace
