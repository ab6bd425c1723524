// Settings written by hand are held to the keys the program reads: a name it does not know is told
// with the nearest known one, a value of another kind with the kind the key takes, and what the
// program reads as written passes unremarked.
#include "VXKit/foundation/VXCursorHashSets.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/engine/SPSettingsCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Value;

TEST(SPSettingsCheck, ANameTheProgramDoesNotReadIsToldWithTheNearestKnownName) {
    const SPSettingsCheck check;
    struct Case {
        const char* key;
        const char* nearest;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"DwellTime", "DwellTimeSeconds"},
             {"autoclickon", "AutoClickOn"},
             {"SoundOn", "SoundsOn"},
             {"ClicksPanelOpacity", "ClicksPanelOpacity2"},
             {"SPShortcut.Dubble-Click", "SPShortcut.Double-Click"},
             {"VXCursorArrowHash", "VXCursorArrowHashes"},
         }) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(check.faultOfName(c.key), "no setting is named \"" + std::string(c.key) +
                                                "\" (the nearest known name is \"" + c.nearest + "\")");
        EXPECT_EQ(check.faultOf(c.key, true), check.faultOfName(c.key));
    }
    // A name far from all is still told, in part when it is long.
    const std::string longName(300, 'q');
    const std::optional<std::string> fault = check.faultOfName(longName);
    ASSERT_TRUE(fault);
    EXPECT_TRUE(fault->starts_with("no setting is named \"" + std::string(64, 'q') + "…\" (the nearest")) << *fault;
}

TEST(SPSettingsCheck, AValueOfAnotherKindThanTheKeyTakesIsToldWithTheKindItTakes) {
    const SPSettingsCheck check;
    struct Case {
        const char* key;
        Value value;
        const char* told;
    };
    const std::vector<Case> cases = {
        {"DwellTimeSeconds", "slow", "\"DwellTimeSeconds\" takes a number, not the text \"slow\""},
        {"DwellTimeSeconds", true, "\"DwellTimeSeconds\" takes a number, not true"},
        {"AutoClickOn", "yes", "\"AutoClickOn\" takes true or false, not the text \"yes\""},
        {"AutoClickOn", 1, "\"AutoClickOn\" takes true or false, not 1"},
        {"ClicksPanelStyle", 1.5, "\"ClicksPanelStyle\" takes a whole number, not 1.5"},
        {"ClickCountDwell", -1, "\"ClickCountDwell\" takes a whole number from 0, not -1"},
        {"SoundsClick", Value::array({"Click 2"}), "\"SoundsClick\" takes a text, not a list"},
        {"ApplicationList", platform::Dictionary{}, "\"ApplicationList\" takes a list, not an object"},
        {"AnimationColor", "purple", "\"AnimationColor\" takes a colour's archive (data), not the text \"purple\""},
        {"AppVersion", 4.5, "\"AppVersion\" takes a whole number or a text, not 4.5"},
        {"SPShortcut.Double-Click", Value::array({96}), "\"SPShortcut.Double-Click\" takes an object, not a list"},
        // A configuration list's name takes the kind of the list.
        {"DefaultPanelClicks", "Click", "\"DefaultPanelClicks\" takes a list, not the text \"Click\""},
        {"DisplayNames", Value::array({"x"}), "\"DisplayNames\" takes an object, not a list"},
        {"VXPopupFullAlpha", "\"opaque\"\n", "\"VXPopupFullAlpha\" takes a number, not the text \"\\\"opaque\\\"\\n\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(check.faultOf(c.key, c.value), c.told);
        EXPECT_EQ(check.faultOfName(c.key), std::nullopt);
    }
}

// What the program reads as written passes: numbers out of their range too, which the reader
// clamps as documented.
TEST(SPSettingsCheck, WhatTheProgramReadsAsWrittenPasses) {
    const SPSettingsCheck check;
    struct Case {
        const char* key;
        Value value;
    };
    const std::vector<Case> cases = {
        {"AutoClickOn", true},
        {"DwellTimeSeconds", 2},
        {"DwellTimeSeconds", 30.0},
        {"DefaultClick", true},  // written as a boolean
        {"ClickCountManual", 7},
        {"AppVersion", 400},
        {"AppVersion", "400"},
        {"SoundsClick", "Click 2"},
        {"ApplicationList", Value::array({"com.example.mail"})},
        {"ShortcutsDictionary", platform::Dictionary{}},
        {"SPShortcut.FnEquiv", Value::dictionary({{"keyCode", 97}, {"modifierFlags", 0}})},
        {"DefaultPanelClicks", Value::array({"Triple-Click"})},
        {"Window Frame ClicksPanel", Value::array({10, 20, 300, 40})},
        {"PopupDistanceOverride", 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(check.faultOf(c.key, c.value), std::nullopt);
    }
    // The keys the kit keeps for itself are the program's too.
    for (VXCursorHashSets::Shape shape : VXCursorHashSets::kShapes)
        EXPECT_EQ(check.faultOfName(VXCursorHashSets::key(shape)), std::nullopt);
    EXPECT_EQ(check.faultOfName(VXCursorHashSets::kKnownKey), std::nullopt);
}
