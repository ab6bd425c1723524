#include "tests/engine/EngineWorld.h"
#include "tests/support/RowName.h"

#include "app/engine/SPModifierFlags.h"
#include "app/engine/SPShortcuts.h"
#include "platform/events/HotKeyCenter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;
using platform::EventFlags;
using platform::KeyCombo;

constexpr uint16_t kKeyK = 40;
constexpr uint16_t kKeyL = 37;
constexpr uint16_t kKeyO = 31;
constexpr uint16_t kKeyN = 45;
constexpr uint16_t kSpace = 49;
// Function keys need no modifier held: the clicks they make carry none of the user's.
constexpr uint16_t kF5 = 96;
constexpr uint16_t kF6 = 97;
constexpr uint16_t kF7 = 98;
constexpr EventFlags kCommand = platform::kEventFlagMaskCommand;
constexpr EventFlags kOption = platform::kEventFlagMaskAlternate;
constexpr EventFlags kControl = platform::kEventFlagMaskControl;

platform::UserDefaults& defaults() { return EngineWorld::defaults(); }

// The preferences record a shortcut, as the recorder writes it.
void record(const std::string& identifier, uint16_t keyCode, EventFlags flags) {
    defaults().setObject("SPShortcut." + identifier, SPShortcutRecord{keyCode, flags}.value());
}

const platform::HotKey* hotKeyOf(const std::string& identifier) {
    return platform::HotKeyCenter::sharedCenter().hotKeyWithIdentifier("SPShortcut." + identifier);
}

// The user holds the modifiers, types the key and lets go; the program then has time to act.
void press(EngineWorld& w, uint16_t keyCode, EventFlags modifiers) {
    const EventFlags order[] = {kControl, kOption, kCommand};
    for (EventFlags flag : order)
        if (modifiers & flag) w.user().holdModifier(flag);
    w.user().typeKey(keyCode);
    for (EventFlags flag : order)
        if (modifiers & flag) w.user().releaseModifier(flag);
    w.finish();
}

// The editor's key-downs of that key code.
size_t editorGot(EngineWorld& w, uint16_t keyCode) {
    size_t count = 0;
    for (const auto& e : w.world.events().receivedBy(w.editor.pid()))
        if (e->type() == platform::kEventKeyDown && e->integerValueField(platform::kKeyboardEventKeycode) == keyCode)
            ++count;
    return count;
}

struct ShortcutRow {
    const char* identifier;
    Lines buttons;
    std::function<bool(EngineWorld&)> state = nullptr;
};
const ShortcutRow kShortcutRows[] = {
    {"Click", {"down1 (200,200)", "up1 (200,200)"}},
    {"Double-Click", {"down1 (200,200)", "up1 (200,200)", "down2 (200,200)", "up2 (200,200)"}},
    {"Drag-Toggle", {"down1 (200,200)"}, [](EngineWorld& w) { return w.engine().isDragging(); }},
    {"Lock", {}, [](EngineWorld& w) { return w.engine().lockCurrentClick(); }},
    {"ToggleShift",
     {},
     [](EngineWorld& w) { return w.engine().modifierController().flags() == SPModifierFlags::Shift; }},
    {"On-Off", {}, [](EngineWorld& w) { return !w.engine().stillpressOn(); }},
};

class SPShortcutEntry : public ::testing::TestWithParam<ShortcutRow> {};

TEST_P(SPShortcutEntry, EachShortcutPerformsItsEntryAndTheKeyReachesNoApplication) {
    const ShortcutRow& row = GetParam();
    EngineWorld w;
    record(row.identifier, kF5, 0);
    press(w, kF5, 0);
    EXPECT_EQ(w.buttons(), row.buttons);
    if (row.state) {
        EXPECT_TRUE(row.state(w));
    }
    EXPECT_EQ(editorGot(w, kF5), 0u);
}
INSTANTIATE_TEST_SUITE_P(, SPShortcutEntry, ::testing::ValuesIn(kShortcutRows), rowsNamedBy(&ShortcutRow::identifier));

// The key press passes the engine's tap before the shortcut acts; the selection reset that a key
// press schedules must not undo what the shortcut chose.
TEST(SPShortcuts, AShortcutKeepsTheSelectionThatAKeyPressWouldReset) {
    EngineWorld w;
    record("ToggleShift", kKeyK, kControl | kOption);
    w.select("Double-Click");
    press(w, kKeyK, kControl | kOption);
    w.user().rest(0.3);
    EXPECT_EQ(w.selected(), "Double-Click");
    EXPECT_EQ(w.engine().modifierController().flags(), SPModifierFlags::Shift);
    w.user().typeKey(kKeyL);  // any other key resets
    w.user().rest(0.3);
    EXPECT_EQ(w.selected(), "Click");
}

TEST(SPShortcuts, WhileOffOnlyTheOnOffShortcutIsRegistered) {
    EngineWorld w(/*trusted=*/true, /*on=*/false);
    record("On-Off", kKeyO, kCommand | kOption);
    record("Click", kF6, 0);
    record("Drag-Toggle", kF7, 0);  // changed while off: registers nothing
    EXPECT_NE(hotKeyOf("On-Off"), nullptr);
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    EXPECT_EQ(hotKeyOf("Drag-Toggle"), nullptr);
    press(w, kF6, 0);
    EXPECT_EQ(editorGot(w, kF6), 1u);  // an ordinary key while off
    EXPECT_TRUE(w.buttons().empty());

    press(w, kKeyO, kCommand | kOption);
    EXPECT_TRUE(w.engine().stillpressOn());
    EXPECT_NE(hotKeyOf("Drag-Toggle"), nullptr);
    // The shortcut's modifiers were held as clicking came on: letting go of them chose none.
    press(w, kF6, 0);
    EXPECT_EQ(w.buttons(), (Lines{"down1 (200,200)", "up1 (200,200)"}));
    EXPECT_EQ(editorGot(w, kF6), 1u);

    press(w, kKeyO, kCommand | kOption);
    EXPECT_FALSE(w.engine().stillpressOn());
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    EXPECT_EQ(editorGot(w, kKeyO), 0u);
}

TEST(SPShortcuts, ChangingTheSettingRegistersTheNewCombinationInPlaceOfTheOld) {
    EngineWorld w;
    const Lines oneClick = {"down1 (200,200)", "up1 (200,200)"};
    record("Click", kF5, 0);
    record("Click", kF6, 0);
    EXPECT_EQ(hotKeyOf("Click")->keyCombo(), KeyCombo(kF6, platform::kHotKeyModifierFunction));
    press(w, kF5, 0);
    EXPECT_EQ(editorGot(w, kF5), 1u);
    EXPECT_TRUE(w.buttons().empty());
    press(w, kF6, 0);
    EXPECT_EQ(w.buttons(), oneClick);

    // Flags other than the four modifiers drop. The recorder's "no key", a plain key or a
    // removed record leave the shortcut unregistered, and the key goes to the application again.
    record("Click", kKeyL, kCommand | platform::kEventFlagMaskAlphaShift);
    EXPECT_EQ(hotKeyOf("Click")->keyCombo(), KeyCombo(kKeyL, platform::kHotKeyModifierCommand));
    defaults().setObject("SPShortcut.Click", platform::Value::dictionary({{"keyCode", -1}, {"modifierFlags", 0}}));
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    record("Click", kKeyK, 0);
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    record("Click", kF6, 0);
    defaults().removeObjectForKey("SPShortcut.Click");
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    press(w, kF6, 0);
    EXPECT_EQ(editorGot(w, kF6), 1u);
    EXPECT_EQ(w.buttons(), oneClick);
}

TEST(SPShortcuts, ATakenCombinationLeavesOnlyThatShortcutUnregistered) {
    EngineWorld w;
    auto& launcher = w.world.session.workspace().launch("com.example.launcher", "Launcher");
    w.world.session.hotKeys().reserve(launcher.pid(), KeyCombo(kKeyK, platform::kHotKeyModifierCommand));
    record("Click", kKeyK, kCommand);
    record("Double-Click", kF6, 0);
    record("Lock", kF6, 0);  // the program's own Double-Click holds it
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    EXPECT_EQ(hotKeyOf("Lock"), nullptr);
    press(w, kKeyK, kCommand);  // the launcher's
    EXPECT_TRUE(w.buttons().empty());
    EXPECT_EQ(editorGot(w, kKeyK), 0u);
    press(w, kF6, 0);
    EXPECT_EQ(w.buttons(), (Lines{"down1 (200,200)", "up1 (200,200)", "down2 (200,200)", "up2 (200,200)"}));
    EXPECT_FALSE(w.engine().lockCurrentClick());
    // Recorded again on a free combination, it works.
    record("Click", kKeyN, kCommand);
    EXPECT_NE(hotKeyOf("Click"), nullptr);
}

TEST(SPShortcuts, AShortcutDuringADragKeepsTheLockAndClicksNothing) {
    EngineWorld w;
    record("Click", kF5, 0);
    w.select("Lock");
    press(w, kF5, 0);
    EXPECT_FALSE(w.engine().lockCurrentClick());  // a shortcut ends the lock...
    w.select("Drag");
    w.select("Lock");
    w.dwellAt({300, 240});
    ASSERT_TRUE(w.engine().isDragging());
    press(w, kF5, 0);
    EXPECT_TRUE(w.engine().lockCurrentClick());  // ...but not during a drag
    EXPECT_TRUE(w.engine().isDragging());
    EXPECT_EQ(w.buttons(), (Lines{"down1 (200,200)", "up1 (200,200)", "down1 (300,240)"}));
}

// The engine made again: the legacy form is imported once, an identifier outside the click
// table registers nothing, and the gone engine's hot keys went with it.
TEST(SPShortcuts, ANewEngineImportsTheLegacyShortcutsOnce) {
    EngineWorld w;
    record("Click", kKeyK, kCommand);
    SPEngine::destroySharedInstance();
    EXPECT_EQ(hotKeyOf("Click"), nullptr);
    w.user().holdModifier(kCommand);
    w.user().typeKey(kKeyK);
    w.user().releaseModifier(kCommand);
    EXPECT_EQ(editorGot(w, kKeyK), 1u);

    using platform::Value;
    defaults().setBool("ShortcutsDictionaryImported", false);
    defaults().setObject("ShortcutsDictionary",
                         Value::dictionary({
                             {"Click", Value::dictionary({{"keyCode", kSpace}, {"modifiers", 0x900}})},
                             {"Lock", Value::dictionary({{"keyCode", "L"}, {"modifiers", 0x100}})},
                             {"Drag", Value::dictionary({{"keyCode", -1}, {"modifiers", 0x100}})},
                             {"HeldDrag", Value(3)},
                         }));
    defaults().setObject("ShortcutsList", Value::array({"Nonsense"}));
    record("Nonsense", kKeyN, kCommand);
    record("Lock", kKeyL, kCommand);
    w.engine().start();
    EXPECT_EQ(defaults().objectForKey("SPShortcut.Click"),
              Value::dictionary({{"keyCode", kSpace}, {"modifierFlags", 0x180000}}));
    EXPECT_EQ(defaults().objectForKey("SPShortcut.Lock"), (SPShortcutRecord{kKeyL, kCommand}.value()));
    EXPECT_TRUE(defaults().objectForKey("SPShortcut.Drag").isNull());
    EXPECT_TRUE(defaults().boolForKey("ShortcutsDictionaryImported"));
    EXPECT_EQ(hotKeyOf("Nonsense"), nullptr);
    EXPECT_EQ(hotKeyOf("Click")->keyCombo(), KeyCombo(kSpace, 0x900));

    SPEngine::destroySharedInstance();
    record("Click", kKeyK, kCommand);
    w.engine().start();
    EXPECT_EQ(hotKeyOf("Click")->keyCombo(), KeyCombo(kKeyK, platform::kHotKeyModifierCommand));
}

// The lock's own shortcut flips it: on, it keeps the chosen click; again, it is off.
TEST(SPShortcuts, TheLockShortcutLocksTheChosenClickAndUnlocksIt) {
    EngineWorld w;
    record("Lock", kF6, 0);
    w.select("Double-Click");
    press(w, kF6, 0);
    EXPECT_TRUE(w.engine().lockCurrentClick());
    EXPECT_EQ(w.selected(), "Double-Click");
    press(w, kF6, 0);
    EXPECT_FALSE(w.engine().lockCurrentClick());
    EXPECT_EQ(w.selected(), "Click");
}
}  // namespace
