#include "tests/engine/ClickTable.h"
#include "tests/engine/EngineWorld.h"

#include "app/engine/SPClickOptions.h"

#include <gtest/gtest.h>

namespace {

const char* const kOthers[] = {"Lock",          "On-Off",       "Drag-Toggle", "HeldDrag-Toggle", "FnEquiv",
                               "ToggleControl", "ToggleOption", "ToggleShift", "ToggleCommand"};

TEST(SPEngineTable, HoldsTheFiftyTwoEntriesInOrderWithTheirTypesOperationsDropsAndOptions) {
    EngineWorld w;
    const auto& table = w.engine().clictionary();
    ASSERT_EQ(table.size(), 52u);
    EXPECT_EQ(table[0].name, "No-Click");
    EXPECT_EQ(table[0].object, w.engine().clickMachine().noSelectionObject());
    for (size_t i = 0; i < std::size(kClickTable); ++i) {
        const ClickRow& row = kClickTable[i];
        SCOPED_TRACE(row.name);
        ASSERT_EQ(table[i + 1].name, row.name);
        auto* click = dynamic_cast<SPClick*>(table[i + 1].object);
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(click->name(), row.name);
        EXPECT_EQ(click->type(), row.type);
        EXPECT_EQ(click->selector(), row.selector);
        EXPECT_EQ(click->target() != nullptr, !row.selector.empty());
        EXPECT_EQ(click->drop() ? click->drop()->name() : "", row.drop);
        EXPECT_EQ(click->options(), row.options);
        EXPECT_EQ(click->drop() ? &click->drop()->group() : nullptr,
                  click->drop() ? &w.engine().clickMachine() : nullptr);
    }
    for (size_t i = 0; i < std::size(kOthers); ++i) {
        EXPECT_EQ(table[1 + std::size(kClickTable) + i].name, kOthers[i]);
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
