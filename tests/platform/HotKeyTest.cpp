#include "platform/events/HotKeyCenter.h"
#include "platform/events/ShortcutRecord.h"
#include "platform/foundation/time/RunLoop.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr uint16_t kKeyK = 40;
constexpr uint16_t kKeyL = 37;
constexpr uint16_t kKeyF5 = 96;
const KeyCombo kCommandK{kKeyK, kHotKeyModifierCommand};

// A session with a frontmost editor; what it received and which hot keys ran.
struct HotKeyWorld {
    TestDesktop world;
    sim::Application& editor = world.session.workspace().launch("com.example.editor", "Editor");
    std::vector<std::string> fired;

    HotKeyWorld() { world.session.workspace().activate(editor.pid()); }

    HotKeyCenter& center() { return HotKeyCenter::sharedCenter(); }
    bool add(const std::string& identifier, KeyCombo combo) {
        return center().registerHotKey(HotKey(identifier, combo, [this, identifier] { fired.push_back(identifier); }));
    }
    void type(uint16_t keyCode, EventFlags modifier = 0) {
        if (modifier) world.user().holdModifier(modifier);
        world.user().typeKey(keyCode);
        if (modifier) world.user().releaseModifier(modifier);
    }
    // The key events the editor received, as "down 40 cmd".
    std::vector<std::string> editorKeys() {
        std::vector<std::string> keys;
        for (const auto& e : world.events().receivedBy(editor.pid())) {
            if (e->type() != kEventKeyDown && e->type() != kEventKeyUp) continue;
            keys.push_back(std::string(e->type() == kEventKeyDown ? "down " : "up ") +
                           std::to_string(e->integerValueField(kKeyboardEventKeycode)) +
                           (e->flags() & kEventFlagMaskCommand ? " cmd" : ""));
        }
        return keys;
    }
};

using Lines = std::vector<std::string>;

TEST(HotKey, APressRunsTheActionOnTheMainQueueAndReachesNoApplication) {
    HotKeyWorld w;
    std::vector<EventType> tapSaw;
    auto tap = EventTap::create(EventTapLocation::Session, EventTapPlacement::HeadInsert, EventTapOptions::ListenOnly,
                                eventMaskBit(kEventKeyDown), [&](EventTapProxy, EventType type, const EventRef& e) {
                                    tapSaw.push_back(type);
                                    return e;
                                });
    RunLoop::main().addSource(tap->runLoopSource(), RunLoopMode::Common);
    ASSERT_TRUE(w.add("k", kCommandK));
    EXPECT_EQ(w.world.session.hotKeys().registeredByProgram(), std::vector<KeyCombo>{kCommandK});

    w.type(kKeyK, kEventFlagMaskCommand);
    EXPECT_EQ(w.fired, Lines{"k"});
    // Taps see the press as any key; applications see neither its down nor its up.
    EXPECT_EQ(tapSaw, std::vector<EventType>{kEventKeyDown});
    EXPECT_TRUE(w.editorKeys().empty());

    // The same key without the modifier, another key with it, and a key repeat held down.
    w.type(kKeyK);
    w.type(kKeyL, kEventFlagMaskCommand);
    w.world.user().holdModifier(kEventFlagMaskCommand);
    w.world.user().keyDown(kKeyK);
    EventRef repeat = Event::makeKeyboard(nullptr, kKeyK, true);
    repeat->setIntegerValueField(kKeyboardEventAutorepeat, 1);
    w.world.user().send(repeat);
    // Letting go of the modifier before the key: its up is still the hot key's.
    w.world.user().releaseModifier(kEventFlagMaskCommand);
    w.world.user().keyUp(kKeyK);
    EXPECT_EQ(w.fired, (Lines{"k", "k"}));
    EXPECT_EQ(w.editorKeys(), (Lines{"down 40", "up 40", "down 37 cmd", "up 37 cmd"}));
    tap->invalidate();
}

// A function key's mark is not a modifier the user holds: F5 works with fn held or not.
TEST(HotKey, AFunctionKeyNeedsNoModifier) {
    HotKeyWorld w;
    EXPECT_FALSE(w.add("plain", KeyCombo{kKeyK, 0}));
    ASSERT_TRUE(w.add("f5", KeyCombo{kKeyF5, kHotKeyModifierFunction}));
    w.type(kKeyF5);
    w.type(kKeyF5, kEventFlagMaskSecondaryFn);
    EXPECT_EQ(w.fired, (Lines{"f5", "f5"}));
}

TEST(HotKey, ATakenCombinationFailsAndRegistersNothing) {
    HotKeyWorld w;
    sim::Application& other = w.world.session.workspace().launch("com.example.launcher", "Launcher");
    w.world.session.hotKeys().reserve(other.pid(), kCommandK);
    EXPECT_FALSE(w.add("k", kCommandK));
    EXPECT_EQ(w.center().hotKeyWithIdentifier("k"), nullptr);

    ASSERT_TRUE(w.add("l", KeyCombo{kKeyL, kHotKeyModifierCommand}));
    EXPECT_FALSE(w.add("l", KeyCombo{kKeyF5, kHotKeyModifierFunction}));  // one hot key per identifier
    // The same press with the fn mark is the same combination.
    EXPECT_FALSE(w.add("again", KeyCombo{kKeyL, kHotKeyModifierCommand | kHotKeyModifierFunction}));
    EXPECT_EQ(w.world.session.hotKeys().registeredByProgram().size(), 1u);

    // The other application's combination is still taken from the frontmost application.
    w.type(kKeyK, kEventFlagMaskCommand);
    EXPECT_TRUE(w.fired.empty());
    EXPECT_TRUE(w.editorKeys().empty());
}

TEST(HotKey, UnregisteringFreesTheKeyAndDropsAPressAlreadyQueued) {
    HotKeyWorld w;
    ASSERT_TRUE(w.add("k", kCommandK));
    w.world.user().holdModifier(kEventFlagMaskCommand);
    // Pressed, but the main queue has not run the action yet.
    w.world.events().postFromHardware(Event::makeKeyboard(nullptr, kKeyK, true));
    w.center().unregisterHotKey("k");
    w.center().unregisterHotKey("k");  // no longer there: nothing
    w.world.settle();
    w.world.user().keyUp(kKeyK);
    EXPECT_TRUE(w.fired.empty());

    w.world.user().typeKey(kKeyK);
    w.world.user().releaseModifier(kEventFlagMaskCommand);
    EXPECT_EQ(w.editorKeys(), (Lines{"down 40 cmd", "up 40 cmd"}));
    // Free again for the program.
    EXPECT_TRUE(w.add("k2", kCommandK));
}

// Paused, the combinations reach the applications; resumed, they are the program's again, except
// one another application took meanwhile. A hot key registered during the pause waits for its end.
TEST(HotKey, APauseGivesTheKeysBackUntilItEnds) {
    HotKeyWorld w;
    ASSERT_TRUE(w.add("k", kCommandK));
    ASSERT_TRUE(w.add("l", KeyCombo{kKeyL, kHotKeyModifierCommand}));
    w.center().pause();
    w.center().pause();
    EXPECT_TRUE(w.world.session.hotKeys().registeredByProgram().empty());
    EXPECT_TRUE(w.add("f5", KeyCombo{kKeyF5, kHotKeyModifierFunction}));
    sim::Application& other = w.world.session.workspace().launch("com.example.launcher", "Launcher");
    w.world.session.hotKeys().reserve(other.pid(), KeyCombo{kKeyL, kHotKeyModifierCommand});
    w.type(kKeyK, kEventFlagMaskCommand);
    w.center().resume();
    w.type(kKeyF5);
    EXPECT_TRUE(w.fired.empty()) << "still paused once";
    w.center().resume();
    w.center().resume();  // no pause left: nothing
    w.type(kKeyK, kEventFlagMaskCommand);
    w.type(kKeyF5);
    w.type(kKeyL, kEventFlagMaskCommand);
    EXPECT_EQ(w.fired, (Lines{"k", "f5"}));
    EXPECT_EQ(w.center().hotKeyWithIdentifier("l"), nullptr);
    EXPECT_EQ(w.editorKeys(), (Lines{"down 40 cmd", "up 40 cmd", "down 96", "up 96"}));
}

// An action may unregister its own hot key.
TEST(HotKey, AnActionMayUnregisterItself) {
    HotKeyWorld w;
    int runs = 0;
    ASSERT_TRUE(w.center().registerHotKey(HotKey("k", kCommandK, [&] {
        ++runs;
        HotKeyCenter::sharedCenter().unregisterHotKey("k");
    })));
    w.type(kKeyK, kEventFlagMaskCommand);
    w.type(kKeyK, kEventFlagMaskCommand);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w.editorKeys(), (Lines{"down 40 cmd", "up 40 cmd"}));
}

TEST(KeyCombo, ValidityAndModifierForms) {
    struct Row {
        KeyCombo combo;
        bool valid;
    };
    const Row rows[] = {
        {{kKeyK, kHotKeyModifierCommand}, true},
        {{kKeyK, kHotKeyModifierShift}, true},
        {{kKeyF5, kHotKeyModifierFunction}, true},
        {{kKeyK, 0}, false},
        {{kKeyK, 0x1}, false},  // a bit that is no modifier
        {{kKeyCodeCommand, kHotKeyModifierOption}, false},
        {{kKeyCodeFunction, kHotKeyModifierFunction}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.combo.isValidHotKeyCombo(), row.valid) << row.combo.keyCode() << " " << row.combo.modifiers();

    // Command and option, and back; caps lock and the numeric pad drop.
    EXPECT_EQ(KeyCombo::eventFlagsFromModifiers(0x900), 0x180000u);
    EXPECT_EQ(KeyCombo::modifiersFromEventFlags(0x1E0000 | kEventFlagMaskAlphaShift | kEventFlagMaskNumericPad),
              0x1B00u);
    EXPECT_EQ(KeyCombo::eventFlagsFromModifiers(0x1B00 | kHotKeyModifierFunction), 0x1E0000u);
}

TEST(ShortcutRecord, ReadsOnlyNumbersThatAreKeyCodes) {
    auto record = [](Value keyCode, Value flags) {
        return ShortcutRecord::fromValue(Value::dictionary({{"keyCode", keyCode}, {"modifierFlags", flags}}));
    };
    struct Row {
        Value keyCode;
        Value flags;
        std::optional<uint16_t> expected;
    };
    const Row rows[] = {
        {40, 0x100000, 40},
        {96.0, 0, 96},
        {65535, 0, 65535},
        {-1, 0, std::nullopt},  // the recorder's "no key"
        {65536 + 96, 0, std::nullopt},
        {Value(static_cast<unsigned long long>(UINT64_MAX)), 0, std::nullopt},
        {1e300, 0, std::nullopt},
        {NAN, 0, std::nullopt},
        {"40", 0, std::nullopt},
        {40, "cmd", std::nullopt},
        {40, Value(), std::nullopt},
    };
    for (const Row& row : rows) {
        const auto read = record(row.keyCode, row.flags);
        EXPECT_EQ(read ? std::optional<uint16_t>(read->keyCode) : std::nullopt, row.expected)
            << row.keyCode.description() << " " << row.flags.description();
    }
    EXPECT_FALSE(ShortcutRecord::fromValue(Value("SPShortcut.Click")));

    const ShortcutRecord written{kKeyK, 0x180000};
    EXPECT_EQ(written.value(), Value::dictionary({{"keyCode", 40}, {"modifierFlags", 0x180000}}));
    const auto back = ShortcutRecord::fromValue(written.value());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->modifierFlags, 0x180000u);
}

}  // namespace
