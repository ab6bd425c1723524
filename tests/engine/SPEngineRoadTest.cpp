#include "tests/engine/EngineWorld.h"

#include "platform/events/Input.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(SPEngineRoad, ARestClicksOnceAtTheRestPointAndTheNextNeedsAMove) {
    EngineWorld w;
    w.dwellAt({300, 240});
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240)", "up1 (300,240)"}));

    // Resting on, or moving within the move circle, makes no second click.
    w.user().rest(2);
    w.moveTo({304, 243});
    w.user().rest(2);
    w.finish();
    EXPECT_EQ(w.buttons().size(), 2u);

    w.dwellAt({400, 300});
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240)", "up1 (300,240)", "down1 (400,300)", "up1 (400,300)"}));
    EXPECT_EQ(w.selected(), "Click");
}

}  // namespace
