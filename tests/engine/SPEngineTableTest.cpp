#include "tests/engine/EngineWorld.h"

#include "app/engine/SPClickOptions.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    int type;
    const char* selector;
    const char* drop;
    uint64_t options;
};

// The clicks in the order the table makes them, after "No-Click".
const Row kClicks[] = {
    {"Double-Click", 2, "doubleClickWithEvent:", "", 0},
    {"Triple-Click", 6, "tripleClickWithEvent:", "", 0},
    {"Release", 4, "dragEndWithEvent:", "", 0},
    {"Click", 1, "clickWithEvent:", "Release", 0},
    {"Drag", 3, "dragBeginWithEvent:", "Release", 0},
    {"HeldDrag", 3, "dragBeginWithEvent:", "Release", 0x20},
    {"Denied", 0, "", "", 0},
    {"Popup", 0, "", "", 0},
    {"Abandon-Drag", 4, "", "", 0},
    {"Quick-Drag", 3, "", "", 0},
    {"Mouse-Up", 5, "", "", 0},
    {"PopupButtonClick", 7, "clickWithEvent:", "", 0},
    {"PanelButtonClick", 1, "clickWithEvent:", "", 0x1000},
    {"Auto-Release", 4, "dragEndWithEvent:", "", 0x2},
    {"Auto-Drag", 3, "dragBeginWithEvent:", "Auto-Release", 0x2},
    {"Control-Release", 4, "dragEndWithEvent:", "", 0x40},
    {"Control-Click", 1, "clickWithEvent:", "Control-Release", 0x40},
    {"Control-Drag", 3, "dragBeginWithEvent:", "Control-Release", 0x40},
    {"Option-Release", 4, "dragEndWithEvent:", "", 0x80},
    {"Option-Click", 1, "clickWithEvent:", "Option-Release", 0x80},
    {"Option-Drag", 3, "dragBeginWithEvent:", "Option-Release", 0x80},
    {"Command-Release", 4, "dragEndWithEvent:", "", 0x100},
    {"Command-Click", 1, "clickWithEvent:", "Command-Release", 0x100},
    {"Command-Drag", 3, "dragBeginWithEvent:", "Command-Release", 0x100},
    {"Shift-Release", 4, "dragEndWithEvent:", "", 0x200},
    {"Shift-Click", 1, "clickWithEvent:", "Shift-Release", 0x200},
    {"Shift-Drag", 3, "dragBeginWithEvent:", "Shift-Release", 0x200},
    {"Drag-With-Copy-Release", 4, "dragEndWithEvent:", "", 0x8},
    {"Drag-With-Copy", 3, "dragBeginWithEvent:", "Drag-With-Copy-Release", 0},
    {"Drag-With-Paste-Release", 4, "dragEndWithEvent:", "", 0x10},
    {"Drag-With-Paste", 3, "dragBeginWithEvent:", "Drag-With-Paste-Release", 0},
    {"Drag-With-Cut-Release", 4, "dragEndWithEvent:", "", 0x4},
    {"Drag-With-Cut", 3, "dragBeginWithEvent:", "Drag-With-Cut-Release", 0},
    {"Click-With-Cut", 1, "clickWithEvent:", "Drag-With-Cut-Release", 0x4},
    {"Click-With-Copy", 1, "clickWithEvent:", "Drag-With-Copy-Release", 0x8},
    {"Click-With-Paste", 1, "clickWithEvent:", "Drag-With-Paste-Release", 0x10},
    {"Double-Click-With-Cut", 2, "doubleClickWithEvent:", "", 0x4},
    {"Double-Click-With-Copy", 2, "doubleClickWithEvent:", "", 0x8},
    {"Double-Click-With-Paste", 2, "doubleClickWithEvent:", "", 0x10},
    {"Triple-Click-With-Cut", 6, "tripleClickWithEvent:", "", 0x4},
    {"Triple-Click-With-Copy", 6, "tripleClickWithEvent:", "", 0x8},
    {"Triple-Click-With-Paste", 6, "tripleClickWithEvent:", "", 0x10},
};

const char* const kOthers[] = {"Lock", "On-Off", "Drag-Toggle", "HeldDrag-Toggle", "FnEquiv",
                               "ToggleControl", "ToggleOption", "ToggleShift", "ToggleCommand"};

TEST(SPEngineTable, HoldsTheFiftyTwoEntriesInOrderWithTheirTypesOperationsDropsAndOptions) {
    EngineWorld w;
    const auto& table = w.engine().clictionary();
    ASSERT_EQ(table.size(), 52u);
    EXPECT_EQ(table[0].name, "No-Click");
    EXPECT_EQ(table[0].object, w.engine().clickMachine().noSelectionObject());
    for (size_t i = 0; i < std::size(kClicks); ++i) {
        const Row& row = kClicks[i];
        SCOPED_TRACE(row.name);
        ASSERT_EQ(table[i + 1].name, row.name);
        auto* click = dynamic_cast<SPClick*>(table[i + 1].object);
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->name(), row.name);
        EXPECT_EQ(static_cast<int>(click->type()), row.type);
        EXPECT_EQ(click->selector(), row.selector);
        EXPECT_EQ(click->target() != nullptr, *row.selector != '\0');
        EXPECT_EQ(click->drop() ? click->drop()->name() : "", row.drop);
        EXPECT_EQ(click->options(), row.options);
        EXPECT_EQ(click->drop() ? &click->drop()->group() : nullptr,
                  click->drop() ? &w.engine().clickMachine() : nullptr);
    }
    for (size_t i = 0; i < std::size(kOthers); ++i) {
        EXPECT_EQ(table[1 + std::size(kClicks) + i].name, kOthers[i]);
        EXPECT_EQ(w.engine().clickNamed(kOthers[i]), nullptr) << kOthers[i];
    }
    EXPECT_EQ(w.engine().entryNamed("Shift-Clicks"), nullptr);
}

TEST(SPEngineTable, TheTwelveReferencesAreTheEntriesOfTheirNames) {
    EngineWorld w;
    SPEngine& e = w.engine();
    const SPNamedClicks& c = e.namedClicks();
    const std::pair<const char*, SPClick*> refs[] = {
        {"HeldDrag", c.heldDragClick},
        {"Drag", c.dragClick},
        {"Mouse-Up", c.mouseUpClick},
        {"Abandon-Drag", c.abandonDragClick},
        {"Denied", c.deniedClick},
        {"Popup", c.popupClick},
        {"Quick-Drag", c.quickDragClick},
        {"Click", c.clickClick},
        {"No-Click", c.noClickClick},
        {"PopupButtonClick", c.popupButtonClick},
        {"PanelButtonClick", c.panelButtonClick},
        {"Auto-Drag", c.autoDragClick},
    };
    for (const auto& [name, click] : refs) EXPECT_EQ(e.entryNamed(name), click) << name;
}

}  // namespace
