#include "app/engine/SPFlagGroup.h"
#include "app/engine/SPFlagSelection.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPModifierFlags.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

namespace F = SPModifierFlags;

// A plain flag group adds and clears bits; the modifier group holds one modifier at a time.
TEST(SPFlagGroupTest, TwiddlingAddsOrReplacesByKindOfGroup) {
    struct Row {
        bool modifierGroup;
        uint64_t start;
        uint64_t mask;
        bool state;
        uint64_t expected;
    };
    const Row rows[] = {
        {false, F::Control, F::Shift, true, F::Control | F::Shift},
        {false, F::Control | F::Shift, F::Shift, false, F::Control},
        {true, F::Control, F::Shift, true, F::Shift},
        {true, F::Control | F::Shift, F::Shift, false, F::Control},
        {true, F::Control, F::Shift, false, F::Control},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "modifier group " << row.modifierGroup << ", start " << std::hex << row.start
                                        << ", mask " << row.mask << (row.state ? " on" : " off"));
        std::unique_ptr<SPFlagGroup> group =
            row.modifierGroup ? std::make_unique<SPModifierController>() : std::make_unique<SPFlagGroup>();
        group->setFlags(row.start);
        group->twiddleFlags(row.mask, row.state);
        EXPECT_EQ(group->flags(), row.expected);
        EXPECT_EQ(group->isNoSelection(), row.expected == 0);
    }
}

class ModifierTogglesTest : public testing::Test {
protected:
    SPModifierController modifiers;
    SPFlagSelection control{"ToggleControl", F::Control, modifiers};
    SPFlagSelection option{"ToggleOption", F::Option, modifiers};
    SPFlagSelection shift{"ToggleShift", F::Shift, modifiers};
    SPFlagSelection command{"ToggleCommand", F::Command, modifiers};
};

TEST_F(ModifierTogglesTest, SelectingOneToggleReplacesTheOtherAndObserversHear) {
    Log heard;
    auto record = [&heard](std::string what) {
        return [&heard, what](const platform::Change&) { heard.push_back(what); };
    };
    auto controlToken = control.observe("selected", record("control"));
    auto shiftToken = shift.observe("selected", record("shift"));
    auto groupToken = modifiers.observe("noSelection", record("noSelection"));

    control.setSelected(true);
    shift.performTriggeredAction();
    EXPECT_EQ(modifiers.flags(), F::Shift);
    EXPECT_FALSE(control.isSelected());
    EXPECT_TRUE(shift.isSelected());

    shift.performTriggeredAction();
    EXPECT_EQ(modifiers.flags(), 0u);
    EXPECT_TRUE(modifiers.isNoSelection());
    EXPECT_EQ(heard, (Log{"control", "shift", "noSelection", "control", "shift", "noSelection", "control", "shift",
                          "noSelection"}));
}

// A selection toggles whichever way it is triggered.
TEST_F(ModifierTogglesTest, EveryWayToTriggerASelectionToggles) {
    const std::function<void(SPTriggerable&)> ways[] = {
        [](SPTriggerable& t) { t.performTriggeredAction(); },
        [](SPTriggerable& t) { t.performTriggeredActionFromKeyboard(); },
        [](SPTriggerable& t) {
            t.performTriggeredActionFromPopupWithLocation({10, 20});
        },
        [](SPTriggerable& t) { t.perform(); },
    };
    for (const auto& way : ways) {
        way(command);
        EXPECT_EQ(modifiers.flags(), F::Command);
        way(command);
        EXPECT_EQ(modifiers.flags(), 0u);
    }
}

TEST(SPModifierControllerTest, FlagNamesNameEachModifierSet) {
    struct Row {
        uint64_t flags;
        std::set<std::string> names;
    };
    const Row rows[] = {
        {0, {}},
        {F::Control | F::Fn, {"Control", "Fn"}},
        {F::Shift | F::Control | F::Option | F::Command | F::Fn, {"Shift", "Control", "Option", "Command", "Fn"}},
        {0x200000 | F::Option, {"Option"}},  // the numeric-pad bit has no name
    };
    for (const Row& row : rows) {
        SPModifierController modifiers;
        modifiers.setFlags(row.flags);
        EXPECT_EQ(modifiers.flagNames(), row.names) << std::hex << row.flags;
    }
}

}  // namespace
