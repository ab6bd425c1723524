#include "FakeSelectionEngine.h"

#include "app/engine/SPFlagGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

TEST(SPSelectionGroupTest, AMadeGroupHasItsNoSelectionItemSelected) {
    auto plain = SPSelectionGroup::make();
    EXPECT_EQ(plain->selectedItem(), nullptr);
    EXPECT_TRUE(plain->isNoSelection());

    FakeSelectionEngine engine;
    EXPECT_EQ(engine.selectedName(), "No-Click");
    EXPECT_TRUE(engine.machine->isNoSelection());
    engine.click("Click").setSelected(true);
    EXPECT_FALSE(engine.machine->isNoSelection());
}

// One selected item at a time, whichever way a member is selected or deselected.
TEST(SPSelectionGroupTest, SelectingAMemberDeselectsTheOthers) {
    enum class Op { Select, Deselect, Toggle };
    struct Row {
        const char* selected;
        const char* member;
        Op op;
        const char* expected;
    };
    const Row rows[] = {
        {"Click", "Drag", Op::Select, "Drag"},
        {"Click", "Drag", Op::Deselect, "No-Click"},  // deselecting a member that is not selected
        {"Click", "Click", Op::Deselect, "No-Click"},
        {"Click", "Click", Op::Toggle, "No-Click"},
        {"Click", "Drag", Op::Toggle, "Drag"},
        {"No-Click", "Double-Click", Op::Toggle, "Double-Click"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.selected) + " then " + row.member);
        FakeSelectionEngine engine;
        engine.click(row.selected).setSelected(true);
        SPClick& member = engine.click(row.member);
        switch (row.op) {
            case Op::Select: member.setSelected(true); break;
            case Op::Deselect: member.setSelected(false); break;
            case Op::Toggle: member.performTriggeredAction(); break;
        }
        EXPECT_EQ(engine.selectedName(), row.expected);
        for (const char* name : {"Click", "Drag", "Double-Click", "No-Click"})
            EXPECT_EQ(engine.click(name).isSelected(), std::string(name) == row.expected) << name;
    }
}

// Panel buttons bind to "selected" of each click: every member hears a change of the group's
// selected item, before it (with the old state) and after it (with the new one).
TEST(SPSelectionGroupTest, ObserversOfSelectedFollowTheGroup) {
    FakeSelectionEngine engine;
    engine.click("Click").setSelected(true);
    Log heard;
    std::vector<platform::Observation> tokens;
    for (const char* name : {"Click", "Drag", "Double-Click"}) {
        SPClick& click = engine.click(name);
        tokens.push_back(click.observe("selected",
                                       [&heard, &click](const platform::Change& change) {
                                           heard.push_back(std::string(change.isPrior ? "prior " : "") + click.name() +
                                                           (click.isSelected() ? " on" : " off"));
                                       },
                                       {.prior = true}));
    }
    tokens.push_back(engine.machine->observe("noSelection", [&](const platform::Change&) {
        heard.push_back(engine.machine->isNoSelection() ? "noSelection yes" : "noSelection no");
    }));

    engine.machine->setSelectedItem(&engine.click("Drag"));

    EXPECT_EQ(heard, (Log{"prior Click on", "prior Drag off", "prior Double-Click off", "Click off", "Drag on",
                          "Double-Click off", "noSelection no"}));
    heard.clear();
    engine.machine->setNoSelection();
    EXPECT_EQ(heard.back(), "noSelection yes");
}

// Bound buttons and the engine's modifier handler run on the writing thread, so every write
// must come from the main thread.
TEST(SPSelectionGroupDeathTest, WritesFromAnotherThreadAreCaughtInDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FakeSelectionEngine engine;
    SPFlagGroup flags;
    const std::function<void()> writes[] = {
        [&] { engine.click("Drag").setSelected(true); },
        [&] { flags.twiddleFlags(0x40000, true); },
    };
    for (const auto& write : writes) EXPECT_DEBUG_DEATH(std::thread(write).join(), "main thread");
}

}  // namespace
