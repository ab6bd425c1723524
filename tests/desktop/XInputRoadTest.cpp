// The X11 backend's own classes on an X server of the test's own: the program's echoes told from
// the user's input (both come from the one XTEST device), the keyboard map, and the hot keys'
// grabs, judged by what the server reports and by what another client can still grab.
// Before Xlib's macros (None) come in with the rig.
#include <gtest/gtest.h>

#include "tests/desktop/support/RealDesktop.h"

#include "tests/desktop/XServerRig.h"

#include <atomic>

using namespace desktop;
using namespace std::chrono_literals;
using platform::Event;
using platform::EventRef;
using Kind = platform::x11::XPostedEvents::Kind;

namespace {

constexpr int64_t kMarker = 0x5eed;

EventRef mouseEvent(platform::EventType type, platform::Point at) {
    auto event = std::make_shared<Event>();
    event->setType(type);
    event->setLocation(at);
    event->setIntegerValueField(platform::kEventSourceUserData, kMarker);
    event->setIntegerValueField(platform::kMouseEventClickState, 1);
    return event;
}

bool isButton(const Decoded& d) {
    return platform::isMouseDownType(d.event->type()) || platform::isMouseUpType(d.event->type());
}

}  // namespace

TEST(XInputRoad, TheProgramsClickComesBackAsItsOwnAndTheUsersClickAsTheUsers) {
    SKIP_WITHOUT_REAL_DESKTOP();
    XServerRig rig;
    rig.poster.post(*mouseEvent(platform::kEventLeftMouseDown, {200, 150}), platform::EventTapLocation::Session,
                    nullptr, {0, 0});
    rig.poster.post(*mouseEvent(platform::kEventLeftMouseUp, {200, 150}), platform::EventTapLocation::Session, nullptr,
                    {200, 150});
    const std::vector<Decoded> own = rig.waitFor(2, isButton);
    ASSERT_EQ(own.size(), 2u);
    for (const Decoded& d : own) {
        EXPECT_TRUE(d.entry.own);
        EXPECT_EQ(d.event->integerValueField(platform::kEventSourceUserData), kMarker);
        EXPECT_EQ(d.event->integerValueField(platform::kEventSourceUnixProcessID), XServerRig::kOwnPid);
        EXPECT_EQ(d.event->location(), (platform::Point{200, 150}));
    }
    EXPECT_EQ(rig.posted.pending(), 0u);

    rig.forget();
    rig.user.click();
    const std::vector<Decoded> users = rig.waitFor(2, isButton);
    ASSERT_EQ(users.size(), 2u);
    for (const Decoded& d : users) {
        EXPECT_FALSE(d.entry.own);
        EXPECT_TRUE(d.entry.fromXTest);
        EXPECT_EQ(d.event->integerValueField(platform::kEventSourceUserData), 0);
        EXPECT_EQ(d.event->integerValueField(platform::kEventSourceUnixProcessID), 0);
    }
}

TEST(XInputRoad, TheUsersInputIsNeverTakenForAPostedEventThatHasNotComeBack) {
    SKIP_WITHOUT_REAL_DESKTOP();
    XServerRig rig;
    // Records of requests still on their way: a move to (100, 100) and a press of button 1.
    rig.posted.record({.kind = Kind::Motion,
                       .eventType = platform::kEventMouseMoved,
                       .location = {100, 100},
                       .userData = kMarker,
                       .postedAt = platform::Clock::current().now()});
    rig.posted.record({.kind = Kind::ButtonDown,
                       .detail = 1,
                       .eventType = platform::kEventLeftMouseDown,
                       .location = {100, 100},
                       .userData = kMarker,
                       .postedAt = platform::Clock::current().now()});
    rig.user.warpTo(300, 300);
    rig.user.click(3);
    const std::vector<Decoded> users = rig.waitFor(3, [](const Decoded& d) { return !d.entry.own; });
    ASSERT_GE(users.size(), 3u);
    for (const Decoded& d : rig.decoded()) EXPECT_FALSE(d.entry.own) << "a user's event taken for the program's";
    EXPECT_EQ(rig.posted.pending(), 2u);
    // The program's move arrives: it answers the waiting record, at its place.
    rig.poster.post(*mouseEvent(platform::kEventMouseMoved, {100, 100}), platform::EventTapLocation::Session, nullptr,
                    {300, 300});
    const std::vector<Decoded> own = rig.waitFor(1, [](const Decoded& d) { return d.entry.own; });
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front().event->location(), (platform::Point{100, 100}));
}

TEST(XInputRoad, TheKeyboardMapNamesTheKeysAsCrossPlatformToolkitsDo) {
    SKIP_WITHOUT_REAL_DESKTOP();
    XServerRig rig;
    const platform::x11::XKeyboardMap& map = *rig.map;
    struct Row {
        const char* what;
        uint16_t keyCode;
        const char* keysym;
        platform::EventFlags flag;
    };
    const Row rows[] = {
        {"A", 0, "a", 0},
        {"C", 8, "c", 0},
        {"V", 9, "v", 0},
        {"Return", 36, "Return", 0},
        {"Escape", 53, "Escape", 0},
        {"F5", 96, "F5", 0},
        {"left arrow", 123, "Left", 0},
        {"Command is Control", 55, "Control_L", platform::kEventFlagMaskCommand},
        {"right Command is right Control", 54, "Control_R", platform::kEventFlagMaskCommand},
        {"Control is Super", 59, "Super_L", platform::kEventFlagMaskControl},
        {"Option is Alt", 58, "Alt_L", platform::kEventFlagMaskAlternate},
        {"Shift is Shift", 56, "Shift_L", platform::kEventFlagMaskShift},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const unsigned x = rig.keyCodeOf(row.keysym);
        ASSERT_NE(x, 0u);
        EXPECT_EQ(map.xKeyCode(row.keyCode), x);
        EXPECT_EQ(map.keyCode(static_cast<uint8_t>(x)), row.keyCode);
        EXPECT_EQ(map.modifierFlag(static_cast<uint8_t>(x)), row.flag);
    }
    EXPECT_FALSE(map.xKeyCode(platform::kKeyCodeFunction)) << "fn has no X key";
    EXPECT_EQ(map.xModifiers(platform::kEventFlagMaskCommand), unsigned{ControlMask});
    EXPECT_EQ(map.xModifiers(platform::kEventFlagMaskControl), unsigned{Mod4Mask});
    EXPECT_EQ(map.xModifiers(platform::kEventFlagMaskAlternate), unsigned{Mod1Mask});
    EXPECT_EQ(map.xModifiers(platform::kEventFlagMaskShift), unsigned{ShiftMask});
    EXPECT_EQ(map.eventFlags(ControlMask | Mod1Mask),
              platform::kEventFlagMaskCommand | platform::kEventFlagMaskAlternate);
    EXPECT_EQ(map.numLockMask(), unsigned{Mod2Mask});
    EXPECT_EQ(map.layoutName(), "English (US)");
    EXPECT_EQ(map.layoutIdentifier(), "xkb.us");
    EXPECT_EQ(map.keyLayout()->translate(0, 4), u"a");
    EXPECT_EQ(map.keyLayout()->translate(50, 4), u"`");
}

TEST(XInputRoad, AHotKeyIsTheProgramsWithEitherLockOnAndAHeldCombinationIsNot) {
    SKIP_WITHOUT_REAL_DESKTOP();
    XServerRig rig;
    std::atomic<int> pressed{0};
    const auto f5 =
        rig.hotKeys->registerHotKey(platform::KeyCombo(96, platform::kHotKeyModifierFunction), [&] { ++pressed; });
    ASSERT_TRUE(f5);
    rig.user.tap("F5");
    EXPECT_TRUE(eventually([&] { return pressed == 1; }, 5s));
    // Held down, the keyboard repeats it: the hot key fires once.
    rig.user.keyDown("F5");
    rig.user.keyDown("F5");
    rig.user.keyUp("F5");
    EXPECT_TRUE(eventually([&] { return pressed == 2; }, 5s));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(pressed, 2);
    for (const char* lock : {"Caps_Lock", "Num_Lock"}) {
        const int expected = pressed.load() + 1;
        rig.user.tap(lock);
        rig.user.tap("F5");
        EXPECT_TRUE(eventually([&] { return pressed == expected; }, 5s)) << lock;
    }

    // Another client holds F6: the program cannot have it, and keeps none of its variants.
    platform::x11::XConnection& other = rig.otherClient();
    const unsigned f6 = rig.keyCodeOf("F6");
    const Window root = DefaultRootWindow(other.display());
    ASSERT_EQ(other.refuses(
                  [&](Display* d) { XGrabKey(d, static_cast<int>(f6), 0, root, False, GrabModeAsync, GrabModeAsync); }),
              0);
    EXPECT_FALSE(rig.hotKeys->registerHotKey(platform::KeyCombo(97, platform::kHotKeyModifierFunction), [] {}));
    EXPECT_EQ(other.refuses([&](Display* d) {
        XGrabKey(d, static_cast<int>(f6), LockMask, root, False, GrabModeAsync, GrabModeAsync);
    }),
              0)
        << "a variant of the refused hot key stayed grabbed";

    // Let go when unregistered: the other client may have it then.
    rig.hotKeys->unregisterHotKey(*f5);
    EXPECT_EQ(other.refuses([&](Display* d) {
        XGrabKey(d, static_cast<int>(rig.keyCodeOf("F5")), 0, root, False, GrabModeAsync, GrabModeAsync);
    }),
              0);
}
