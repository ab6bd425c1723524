#include "FakeSelectionEngine.h"

#include "app/engine/SPSimpleTrigger.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every way performs the action; from the pop-up it first puts the pointer back where the
// pop-up was asked for, so that a drag toggle presses there and not on the pop-up's button.
TEST(SPSimpleTriggerTest, EveryWayPerformsTheActionAndThePopupActsAtItsLocation) {
    struct Row {
        const char* way;
        std::function<void(SPTriggerable&)> trigger;
        Log expected;
    };
    const Row rows[] = {
        {"plain", [](SPTriggerable& t) { t.performTriggeredAction(); }, {"engine toggleDrag"}},
        {"keyboard", [](SPTriggerable& t) { t.performTriggeredActionFromKeyboard(); }, {"engine toggleDrag"}},
        {"perform", [](SPTriggerable& t) { t.perform(); }, {"engine toggleDrag"}},
        {"popup",
         [](SPTriggerable& t) {
             t.performTriggeredActionFromPopupWithLocation({30, 40});
         },
         {"move pointer to (30,40)", "engine toggleDrag"}},
    };
    for (const Row& row : rows) {
        FakeSelectionEngine engine;
        SPSimpleTrigger trigger("Drag-Toggle", &engine.engineMessages, "toggleDrag", engine);
        row.trigger(trigger);
        EXPECT_EQ(engine.log, row.expected) << row.way;
    }
}

}  // namespace
