#include "VXKit/services/VXKeyCombo.h"
#include "VXKit/services/VXKeyCommander.h"
#include "VXKit/services/VXKeyConverter.h"

#include "platform/foundation/SystemLog.h"
#include "platform/sim/SimKeyLayoutTables.h"
#include "platform/sim/SimKeyboardLayouts.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace platform;
using platform::sim::SimKeyboardLayouts;

namespace {

constexpr EventFlags kCommand = kEventFlagMaskCommand;

class VXKeyComboTest : public ::testing::Test {
protected:
    // The keys the program pressed, as "code flags" of each key-down.
    std::vector<std::string> keyDowns() {
        std::vector<std::string> downs;
        for (const EventRef& event : world.delivered())
            if (event->type() == kEventKeyDown)
                downs.push_back(std::to_string(event->integerValueField(kKeyboardEventKeycode)) + " " +
                                std::to_string(event->flags()));
        return downs;
    }
    static std::string down(uint16_t keyCode, EventFlags flags) {
        return std::to_string(keyCode) + " " + std::to_string(flags);
    }
    SimKeyboardLayouts& layouts() { return world.session.keyboardLayouts(); }

    TestDesktop world;
};

TEST_F(VXKeyComboTest, CharactersAndKeysOfEachLayout) {
    // A character, the key found for it, and what that key types (the character itself except
    // where the layout keeps its shortcuts on other keys).
    struct Case {
        std::string_view layout;
        std::string character;
        std::optional<uint16_t> keyCode;
        std::string typed;
    };
    const Case cases[] = {
        {SimKeyboardLayouts::kUS, "C", 8, "C"},
        {SimKeyboardLayouts::kUS, "Y", 16, "Y"},
        // The main keys, not the keypad's that type the same (83, 65, 81).
        {SimKeyboardLayouts::kUS, "1", 18, "1"},
        {SimKeyboardLayouts::kUS, ".", 47, "."},
        {SimKeyboardLayouts::kUS, "=", 24, "="},
        {SimKeyboardLayouts::kUS, "*", 67, "*"},  // the keypad's alone
        {SimKeyboardLayouts::kUS, ";", 41, ";"},
        {SimKeyboardLayouts::kUS, "c", 8, "C"},  // either case
        {SimKeyboardLayouts::kUS, "Ü", std::nullopt, ""},
        {SimKeyboardLayouts::kGerman, "Y", 6, "Y"},
        {SimKeyboardLayouts::kGerman, "Z", 16, "Z"},
        {SimKeyboardLayouts::kGerman, "Ü", 33, "Ü"},
        {SimKeyboardLayouts::kGerman, "ü", 33, "Ü"},
        {SimKeyboardLayouts::kGerman, "SS", 27, "SS"},  // ß, upper-cased
        {SimKeyboardLayouts::kGerman, ",", 43, ","},
        {SimKeyboardLayouts::kDvorak, "C", 34, "C"},
        {SimKeyboardLayouts::kDvorak, "X", 11, "X"},
        {SimKeyboardLayouts::kDvorakQwertyCommand, "X", 7, "Q"},  // the shortcuts stay on the US keys
        {SimKeyboardLayouts::kDvorakQwertyCommand, "C", 8, "J"},
        {SimKeyboardLayouts::kDvorakQwertyCommand, "V", 9, "K"},
        {SimKeyboardLayouts::kDvorakQwertyCommand, "v", 9, "K"},
        {SimKeyboardLayouts::kDvorakQwertyCommand, "J", 8, "J"},
        {SimKeyboardLayouts::kDvorakQwertyCommand, "B", 45, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.character);
        layouts().select(c.layout);
        const auto converter = VXKeyConverter::currentKeyConverter();
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->keyboardLayoutName(), c.layout);
        EXPECT_EQ(converter->keyCodeForChar(c.character), c.keyCode);
        if (c.keyCode) {
            EXPECT_EQ(converter->charForKeyCode(*c.keyCode), c.typed);
        }
    }
}

// The Dvorak layout that keeps its shortcuts on the US keys is known by its identifier, which
// does not change with the user's language; a layout that only bears its name is not it.
TEST_F(VXKeyComboTest, TheShortcutLayoutIsKnownByItsIdentifierNotItsName) {
    const auto dvorak = platform::sim::SimKeyLayoutTables::dvorak();
    layouts().add("Dvorak – QWERTY ⌘ (Deutsch)", dvorak, std::string(KeyboardLayout::kDvorakQwertyCommandIdentifier));
    layouts().add("My Dvorak - Qwerty ⌘", dvorak, "keylayout.user.MyDvorak");
    const struct {
        const char* layout;
        uint16_t copyKey;
    } cases[] = {{"Dvorak – QWERTY ⌘ (Deutsch)", 8}, {"My Dvorak - Qwerty ⌘", 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        layouts().select(c.layout);
        EXPECT_EQ(VXKeyConverter::currentKeyConverter()->keyCodeForChar("C"), c.copyKey);
    }
}

TEST_F(VXKeyComboTest, KeysThatTypeNothingOrMoreThanOneUnitHaveNoCharacter) {
    layouts().add("Odd", std::make_shared<const KeyLayout>(
                             std::map<uint16_t, std::u16string>{{0, u"q"}, {1, u"\U0001F600"}, {2, u"ch"}, {3, u""}}));
    layouts().select("Odd");
    const auto converter = VXKeyConverter::currentKeyConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->charForKeyCode(0), "Q");
    for (uint16_t keyCode : std::initializer_list<uint16_t>{1, 2, 3, 4, 56})
        EXPECT_EQ(converter->charForKeyCode(keyCode), std::nullopt) << keyCode;
    EXPECT_EQ(converter->charToKeyCode(), (std::map<std::string, uint16_t, std::less<>>{{"Q", 0}}));

    layouts().select(SimKeyboardLayouts::kGerman);
    EXPECT_EQ(VXKeyConverter::currentKeyConverter()->charForKeyCode(33), "Ü");
    EXPECT_EQ(VXKeyConverter::currentKeyConverter()->charForKeyCode(56), std::nullopt);  // shift
}

TEST_F(VXKeyComboTest, TheCurrentConverterFollowsTheLayoutInForce) {
    const auto us = VXKeyConverter::currentKeyConverter();
    EXPECT_EQ(VXKeyConverter::currentKeyConverter(), us);
    layouts().select(SimKeyboardLayouts::kGerman);
    const auto german = VXKeyConverter::currentKeyConverter();
    EXPECT_NE(german, us);
    EXPECT_EQ(german->keyboardLayoutName(), SimKeyboardLayouts::kGerman);
    layouts().selectNone();  // nothing to switch to: the last converter stays
    EXPECT_EQ(VXKeyConverter::currentKeyConverter(), german);
}

TEST_F(VXKeyComboTest, ASourceWithoutLayoutDataGivesNoConverterAndIsLogged) {
    SystemLog::clearRecordedLines();
    layouts().add("Input method", nullptr);
    layouts().select("Input method");
    EXPECT_EQ(VXKeyConverter::currentKeyConverter(), nullptr);
    EXPECT_EQ(VXKeyConverter::make(nullptr), nullptr);
    std::vector<std::string> lines;
    for (const auto& entry : SystemLog::recordedLines()) lines.push_back(entry.line);
    EXPECT_EQ(lines, (std::vector<std::string>{"[ERROR] VXKeyConverter: No keyboard layout data. Name: Input method",
                                               "[ERROR] VXKeyConverter: No keyboard input source."}));
    // Without a converter a combination by character presses nothing.
    VXKeyCombo("C", std::nullopt, kCommand).press();
    EXPECT_TRUE(keyDowns().empty());
}

TEST_F(VXKeyComboTest, CommandsPressTheirKeysInEachLayout) {
    struct Case {
        std::string_view layout;
        std::string command;
        uint16_t keyCode;
    };
    const Case cases[] = {
        {SimKeyboardLayouts::kUS, "cut", 7},       {SimKeyboardLayouts::kUS, "copy", 8},
        {SimKeyboardLayouts::kUS, "paste", 9},     {SimKeyboardLayouts::kDvorakQwertyCommand, "copy", 8},
        {SimKeyboardLayouts::kDvorak, "copy", 34}, {SimKeyboardLayouts::kDvorak, "paste", 47},
        {SimKeyboardLayouts::kGerman, "paste", 9},
    };
    VXKeyCommander commander;
    commander.setDefaultKeyCombos();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.command);
        world.events().clearDeliveries();
        layouts().select(c.layout);
        commander.performCommand(c.command);
        EXPECT_EQ(keyDowns(), (std::vector<std::string>{down(c.keyCode, kCommand)}));
    }
    world.events().clearDeliveries();
    commander.performCommand("undo");
    EXPECT_TRUE(keyDowns().empty());
}

TEST_F(VXKeyComboTest, CombinationsFromADictionaryLeaveTheMissingOnesEmpty) {
    VXKeyCommander commander;
    commander.setDefaultKeyCombos();
    commander.setKeyCombosWithDictionary(
        {{"copy",
          Value::dictionary({{"keyCode", 8}, {"modifiers", static_cast<long long>(kCommand | kEventFlagMaskShift)}})}});
    ASSERT_EQ(commander.commandDict().size(), 3u);
    for (const std::string& command : VXKeyCommander::allCommands()) commander.performCommand(command);
    EXPECT_EQ(keyDowns(), (std::vector<std::string>{down(8, kCommand | kEventFlagMaskShift)}));
    EXPECT_EQ(commander.keyComboForCommand("cut")->description(), "keyChar (null), keyCode (null), modifiers (null)");
    EXPECT_EQ(commander.keyComboForCommand("undo"), nullptr);
}

TEST_F(VXKeyComboTest, PropertyListForms) {
    struct Case {
        Value plist;
        std::string description;
    };
    const Case cases[] = {
        {Value::dictionary({{"keyChar", "X"}, {"keyCode", 7}, {"modifiers", 1048576}}),
         "keyChar X, keyCode 7, modifiers 1048576"},
        {Value(), "keyChar (null), keyCode (null), modifiers (null)"},
        // Values of the wrong kind, and key codes that are no unsigned 16-bit number, count as missing.
        {Value::dictionary({{"keyChar", 5}, {"keyCode", "7"}, {"modifiers", "cmd"}}),
         "keyChar (null), keyCode (null), modifiers (null)"},
        {Value::dictionary({{"keyCode", 65544}}), "keyChar (null), keyCode (null), modifiers (null)"},
        {Value::dictionary({{"keyCode", -1}}), "keyChar (null), keyCode (null), modifiers (null)"},
        {Value::dictionary({{"keyCode", 65535}}), "keyChar (null), keyCode 65535, modifiers (null)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VXKeyCombo::withPlistRepresentation(c.plist).description(), c.description) << c.plist.description();
}

TEST_F(VXKeyComboTest, MenuModifiersBecomeEventFlags) {
    const std::pair<uint64_t, EventFlags> cases[] = {
        {0, kCommand},
        {8, 0},
        {1, kEventFlagMaskShift | kCommand},
        {6, kEventFlagMaskAlternate | kEventFlagMaskControl | kCommand},
        {15, kEventFlagMaskShift | kEventFlagMaskAlternate | kEventFlagMaskControl},
        {0x30, kCommand},  // other bits are ignored
    };
    for (const auto& [menu, flags] : cases)
        EXPECT_EQ(VXKeyCombo::withMenuModifiers("C", std::nullopt, menu).modifiers(), flags) << menu;
}

TEST_F(VXKeyComboTest, WhatIsPressed) {
    VXKeyCombo::withMenuModifiers("C", std::nullopt, 8).press();  // no modifier keys, but pressed
    VXKeyCombo(std::nullopt, 7, std::nullopt).press();            // no modifiers: not pressed
    VXKeyCombo("C", 9, kCommand).press();                         // the key code wins
    VXKeyCombo(std::nullopt, 128, kCommand).press();              // no key
    VXKeyCombo("€", std::nullopt, kCommand).press();              // no key types it
    EXPECT_EQ(keyDowns(), (std::vector<std::string>{down(8, 0), down(9, kCommand)}));
}

TEST_F(VXKeyComboTest, TheSameCombinationAndEquality) {
    // The same combination: the same modifiers and character or key code, nulls matching nothing.
    const VXKeyCombo x("X", 7, kCommand);
    EXPECT_TRUE(x.isEqual(VXKeyCombo("Z", 7, kCommand)));             // same key code
    EXPECT_TRUE(x.isEqual(VXKeyCombo("X", std::nullopt, kCommand)));  // same character
    EXPECT_FALSE(x.isEqual(VXKeyCombo("X", 7, kCommand | kEventFlagMaskShift)));
    EXPECT_FALSE(x.isEqual(VXKeyCombo("Z", 6, kCommand)));
    EXPECT_FALSE(VXKeyCombo("X", 7, std::nullopt).isEqual(VXKeyCombo("X", 7, std::nullopt)));

    // Equality is member by member, so every combination equals itself.
    const VXKeyCombo combos[] = {x, VXKeyCombo("X", 7, std::nullopt), VXKeyCombo(), VXKeyCombo(std::nullopt, 7, 0)};
    for (size_t i = 0; i < std::size(combos); ++i)
        for (size_t j = 0; j < std::size(combos); ++j)
            EXPECT_EQ(combos[i] == combos[j], i == j) << combos[i].description() << " / " << combos[j].description();
    EXPECT_NE(x, VXKeyCombo("Z", 7, kCommand));
}

}  // namespace
