#include "tests/engine/ClickerWorld.h"
#include "tests/support/RowName.h"

#include "app/engine/SPModifierFlags.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

struct SequenceRow {
    const char* name;
    std::function<void(ClickerWorld&)> act;
    Lines received;
    Lines reports;
    uint32_t dragTypeAfter = 0;
};

const std::vector<SequenceRow> kSequences = {
    {"a click: press, release 0.04 s later, completion after another 0.04 s",
     [](ClickerWorld& w) { w.perform("Click"); },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040"},
     {"may quick-drag? Click @0.000", "complete Click @0.080"}},
    {"a double click: rising click states, 0.04 s after each event",
     [](ClickerWorld& w) { w.perform("Double-Click"); },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "down cs2 (300,200) @0.080", "up cs2 (300,200) @0.120"},
     {"complete Double-Click @0.160"}},
    {"a triple click",
     [](ClickerWorld& w) { w.perform("Triple-Click"); },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "down cs2 (300,200) @0.080", "up cs2 (300,200) @0.120",
      "down cs3 (300,200) @0.160", "up cs3 (300,200) @0.200"},
     {"complete Triple-Click @0.240"}},
    {"a drag press holds the button and has no completion of its own",
     [](ClickerWorld& w) { w.perform("Drag"); },
     {"down cs1 (300,200) @0.000"},
     {},
     kEventLeftMouseDragged},
    {"the drop releases with click state 0 where the drop was asked for",
     [](ClickerWorld& w) {
         w.perform("Drag");
         w.perform("Release", {340, 260});
     },
     {"down cs1 (300,200) @0.000", "up cs0 (340,260) @0.040"},
     {"complete Release @0.080"}},
    {"a held modifier is read once and carried by every event of the sequence",
     [](ClickerWorld& w) {
         w.selection.modifiers.setFlags(SPModifierFlags::Shift);
         w.perform("Double-Click");
         ClickerWorld::after(0.05, [&w] { w.selection.modifiers.setFlags(0); });
     },
     {"down cs1 (300,200) f0x20000 @0.000", "up cs1 (300,200) f0x20000 @0.040", "down cs2 (300,200) f0x20000 @0.080",
      "up cs2 (300,200) f0x20000 @0.120"},
     {"complete Double-Click @0.160"}},
    {"a single click is released where the pointer is at the release",
     [](ClickerWorld& w) {
         w.perform("Click");
         ClickerWorld::after(0.02, [&w] { w.userMovesTo({305, 204}); });
     },
     {"down cs1 (300,200) @0.000", "moved cs0 (305,204) @0.020 user", "up cs1 (305,204) @0.040"},
     {"may quick-drag? Click @0.000", "complete Click @0.080"}},
    {"a main thread busy when the press is due: the release follows the press, not the ask",
     [](ClickerWorld& w) {
         w.perform("Click");
         ClickerWorld::after(0, [] { Clock::current().sleepFor(0.1); });
     },
     {"down cs1 (300,200) @0.100", "up cs1 (300,200) @0.140"},
     {"may quick-drag? Click @0.000", "complete Click @0.180"}},
    {"a main thread busy when the release is due: the completion follows the release",
     [](ClickerWorld& w) {
         w.perform("Click");
         ClickerWorld::after(0.03, [] { Clock::current().sleepFor(0.05); });
     },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.080"},
     {"may quick-drag? Click @0.000", "complete Click @0.120"}},
    {"a second click inside the release window waits for the first to complete",
     [](ClickerWorld& w) {
         w.perform("Click");
         ClickerWorld::after(0.02, [&w] { w.perform("Click", {310, 200}); });
     },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "down cs1 (310,200) @0.080", "up cs1 (310,200) @0.120"},
     {"may quick-drag? Click @0.000", "may quick-drag? Click @0.020", "complete Click @0.080",
      "complete Click @0.160"}},
    {"two double clicks in quick succession, one after the other",
     [](ClickerWorld& w) {
         w.perform("Double-Click");
         w.perform("Double-Click", {310, 200});
     },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "down cs2 (300,200) @0.080", "up cs2 (300,200) @0.120",
      "down cs1 (310,200) @0.160", "up cs1 (310,200) @0.200", "down cs2 (310,200) @0.240", "up cs2 (310,200) @0.280"},
     {"complete Double-Click @0.160", "complete Double-Click @0.320"}},
};

class SPMouseClickerSequence : public ::testing::TestWithParam<SequenceRow> {};

TEST_P(SPMouseClickerSequence, PostsTheMarkedSequencesInOrderAndCompletesOnTheMainThread) {
    const SequenceRow& row = GetParam();
    ClickerWorld w;
    row.act(w);
    w.run();
    EXPECT_EQ(w.received(), row.received);
    EXPECT_EQ(w.engine.log, row.reports);
    EXPECT_EQ(w.tap->dragType(), row.dragTypeAfter);
}
INSTANTIATE_TEST_SUITE_P(, SPMouseClickerSequence, ::testing::ValuesIn(kSequences), rowsNamedBy(&SequenceRow::name));

TEST(SPMouseClickerTest, ADragWritesItsSettingsOnTheMainThreadAndTheTapDragsTheUsersMoves) {
    ClickerWorld w;
    w.selection.modifiers.setFlags(SPModifierFlags::Control);
    w.perform("Drag");
    w.run();
    EXPECT_EQ(w.tap->dragType(), kEventLeftMouseDragged);
    EXPECT_EQ(w.tap->dragFlags(), SPModifierFlags::Control);
    w.userMovesTo({320, 220});
    w.world.settle();
    w.perform("Release", {320, 220});
    w.run();
    EXPECT_EQ(w.received(), (Lines{"down cs1 (300,200) f0x40000 @0.000", "dragged cs1 (320,220) f0x40000 @0.040 user",
                                   "up cs0 (320,220) f0x40000 @0.040"}));
    EXPECT_EQ(w.tap->dragType(), 0u);
}

// A quick-drag-eligible click: the pointer moves `away` points at 0.1 s.
struct QuickDragRow {
    const char* name;
    const char* click;
    double away;
    std::function<void(ClickerWorld&)> meanwhile;
    Lines received;
    Lines reports;
    uint32_t dragTypeAfter = 0;
};

const std::vector<QuickDragRow> kQuickDrags = {
    {"moved away: the press is held and handed to the engine as a drag",
     "Click",
     20,
     nullptr,
     {"down cs1 (300,200) @0.000", "dragged cs1 (320,200) @0.100 user"},
     {"may quick-drag? Click @0.000", "quick-drag Click @0.250"},
     kEventLeftMouseDragged},
    {"moved 10 points or less: released after the quick-drag delay",
     "Click",
     10,
     nullptr,
     {"down cs1 (300,200) @0.000", "dragged cs1 (310,200) @0.100 user", "up cs1 (310,200) @0.250"},
     {"may quick-drag? Click @0.000", "complete Click @0.290"}},
    {"the engine cannot take the drag (clicking went off): released",
     "Click",
     20,
     [](ClickerWorld& w) { w.engine.takesQuickDrag = false; },
     {"down cs1 (300,200) @0.000", "dragged cs1 (320,200) @0.100 user", "up cs1 (320,200) @0.250"},
     {"may quick-drag? Click @0.000", "quick-drag refused Click @0.250", "complete Click @0.290"}},
    {"the drag was reset meanwhile: released",
     "Click",
     20,
     [](ClickerWorld& w) { ClickerWorld::after(0.15, [&w] { w.tap->setDragType(0); }); },
     {"down cs1 (300,200) @0.000", "dragged cs1 (320,200) @0.100 user", "up cs1 (320,200) @0.250"},
     {"may quick-drag? Click @0.000", "complete Click @0.290"}},
    {"a clicks-panel button click never turns into a drag",
     "PanelButtonClick",
     20,
     nullptr,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "moved cs0 (320,200) @0.100 user"},
     {"complete PanelButtonClick @0.080"}},
    {"nor does one with a drop",
     "Panel-Click-With-Drop",
     20,
     nullptr,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "moved cs0 (320,200) @0.100 user"},
     {"complete Panel-Click-With-Drop @0.080"}},
    {"nor a click without a drop to end the drag",
     "Dropless-Click",
     20,
     nullptr,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "moved cs0 (320,200) @0.100 user"},
     {"complete Dropless-Click @0.080"}},
    {"nor a pop-up button click",
     "PopupButtonClick",
     20,
     nullptr,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "moved cs0 (320,200) @0.100 user"},
     {"complete PopupButtonClick @0.080"}},
    {"a huge interval holds the press 1.1 s at most",
     "Click",
     0,
     [](ClickerWorld& w) { w.world.session.defaults().setFloat("QuickDragInterval", 1e9f); },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @1.100"},
     {"may quick-drag? Click @0.000", "complete Click @1.140"}},
    {"a non-finite interval counts as the default",
     "Click",
     0,
     [](ClickerWorld& w) {
         w.world.session.defaults().setDouble("QuickDragInterval", std::numeric_limits<double>::quiet_NaN());
     },
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.250"},
     {"may quick-drag? Click @0.000", "complete Click @0.290"}},
};

class SPMouseClickerQuickDrag : public ::testing::TestWithParam<QuickDragRow> {};

TEST_P(SPMouseClickerQuickDrag, AQuickDragHoldsThePressOnlyWhenTheEngineTakesItOver) {
    const QuickDragRow& row = GetParam();
    ClickerWorld w;
    w.engine.quickDragAllowed = true;
    if (row.meanwhile) row.meanwhile(w);
    w.perform(row.click);
    if (row.away > 0) ClickerWorld::after(0.1, [&w, &row] { w.userMovesTo({300 + row.away, 200}); });
    w.runPast(0.2);
    EXPECT_EQ(w.received(), row.received);
    EXPECT_EQ(w.engine.log, row.reports);
    EXPECT_EQ(w.tap->dragType(), row.dragTypeAfter);
}
INSTANTIATE_TEST_SUITE_P(, SPMouseClickerQuickDrag, ::testing::ValuesIn(kQuickDrags), rowsNamedBy(&QuickDragRow::name));

TEST(SPMouseClickerTest, AQuickDragEndsWithTheDropTheEngineMakesNext) {
    ClickerWorld w;
    w.engine.quickDragAllowed = true;
    w.perform("Click");
    ClickerWorld::after(0.1, [&w] { w.userMovesTo({330, 200}); });
    ClickerWorld::after(0.5, [&w] { w.perform("Release", {330, 200}); });
    w.runPast(0.5);
    EXPECT_EQ(w.received(),
              (Lines{"down cs1 (300,200) @0.000", "dragged cs1 (330,200) @0.100 user", "up cs0 (330,200) @0.500"}));
    EXPECT_EQ(w.engine.log,
              (Lines{"may quick-drag? Click @0.000", "quick-drag Click @0.250", "complete Release @0.540"}));
    EXPECT_EQ(w.tap->dragType(), 0u);
}

struct IntervalRow {
    const char* what;
    std::optional<double> interval;
    double delay;
};
const IntervalRow kIntervals[] = {
    {"unset", std::nullopt, 0.25},
    {"0.75", 0.75, 0.25},
    {"0", 0, 0.1},
    {"-3", -3, 0.1},
    {"2.5", 2.5, 0.6},
    {"1e9", 1e9, 1.1},
    {"nan", std::numeric_limits<double>::quiet_NaN(), 0.25},
    {"inf", std::numeric_limits<double>::infinity(), 0.25},
    {"-inf", -std::numeric_limits<double>::infinity(), 0.25},
};

class SPMouseClickerInterval : public ::testing::TestWithParam<IntervalRow> {};

TEST_P(SPMouseClickerInterval, TheQuickDragDelayFollowsTheClampedInterval) {
    const IntervalRow& row = GetParam();
    TestDesktop world;
    if (row.interval) world.session.defaults().setDouble("QuickDragInterval", *row.interval);
    EXPECT_NEAR(SPMouseClicker::quickDragDelay(), row.delay, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(, SPMouseClickerInterval, ::testing::ValuesIn(kIntervals), rowsNamedBy(&IntervalRow::what));

struct GoneRow {
    const char* name;
    std::function<void(ClickerWorld&)> act;
    double goneAt;
    Lines received;
};
const std::vector<GoneRow> kGoneRows = {
    {"between a click's press and release",
     [](ClickerWorld& w) { w.perform("Click"); },
     0.02,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.020"}},
    {"while the release is handed to the main thread",
     [](ClickerWorld& w) { w.perform("Click"); },
     0.04,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040"}},
    {"inside the quick-drag delay",
     [](ClickerWorld& w) {
         w.engine.quickDragAllowed = true;
         w.perform("Click");
     },
     0.1,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.100"}},
    {"with a drop still queued",
     [](ClickerWorld& w) {
         w.perform("Drag");
         w.perform("Release");
     },
     0.02,
     {"down cs1 (300,200) @0.000", "up cs0 (300,200) @0.020"}},
    {"in the middle of a double click",
     [](ClickerWorld& w) { w.perform("Double-Click"); },
     0.06,
     {"down cs1 (300,200) @0.000", "up cs1 (300,200) @0.040", "down cs2 (300,200) @0.060", "up cs2 (300,200) @0.060"}},
};

class SPMouseClickerGone : public ::testing::TestWithParam<GoneRow> {};

TEST_P(SPMouseClickerGone, TheClickerGoingAwayMidSequenceStillReleasesAndWaitsForNothing) {
    const GoneRow& row = GetParam();
    ClickerWorld w;
    row.act(w);
    w.world.session.clock().sleepFor(0);  // let the queue start
    RunLoop::main().runUntil(w.now() + row.goneAt);
    w.clicker.reset();  // on the main thread, with the queue mid-sequence
    w.world.settle();
    EXPECT_EQ(w.received(), row.received);
    // Only what completed before the clicker went is reported.
    for (const std::string& line : w.engine.log) EXPECT_EQ(line.find("complete"), std::string::npos) << line;
}
INSTANTIATE_TEST_SUITE_P(, SPMouseClickerGone, ::testing::ValuesIn(kGoneRows), rowsNamedBy(&GoneRow::name));

TEST(SPMouseClickerTest, ActionsByNameAndTheirMisuse) {
    ClickerWorld w;
    EXPECT_FALSE(w.clicker->performAction("rightClickWithEvent:", w.event("Click").get()));
    EXPECT_TRUE(w.clicker->performAction(SPMouseClicker::Operation::click, nullptr));  // no place: nothing posted
    SPClickEvent unshared(&w.clicks->at("Click"), SPClickEventSource::Dwell,
                          SPUIState(VXPoint(), 0, false, SPUIState::Lookup::locationOnly));
    EXPECT_THROW(w.clicker->clickWithEvent(unshared), std::logic_error);
    w.run();
    EXPECT_EQ(w.received(), Lines{});
    EXPECT_EQ(w.clicker->description(), "SPMouseClicker (down 1, up 2, flags 0)");
}

TEST(SPMouseClickerTest, TheFactoriesGiveTheClickersTheirTypesAndFlags) {
    ClickerWorld w;
    using Factory = std::unique_ptr<SPMouseClicker> (*)(SPModifierController&, SPDragTypeSetting&, SPClickerEngine&);
    struct Row {
        Factory make;
        uint32_t down, up, drag;
        uint64_t flags;
    };
    for (const Row& row :
         {Row{SPMouseClicker::leftClicker, 1, 2, 6, 0}, Row{SPMouseClicker::rightClicker, 3, 4, 7, 0},
          Row{SPMouseClicker::controlClicker, 1, 2, 6, 0x40000}, Row{SPMouseClicker::optionClicker, 1, 2, 6, 0x80000},
          Row{SPMouseClicker::commandClicker, 1, 2, 6, 0x100000},
          Row{SPMouseClicker::shiftClicker, 1, 2, 6, 0x20000}}) {
        auto clicker = row.make(w.selection.modifiers, *w.tap, w.engine);
        EXPECT_EQ(clicker->downType(), row.down);
        EXPECT_EQ(clicker->upType(), row.up);
        EXPECT_EQ(clicker->dragType(), row.drag);
        EXPECT_EQ(clicker->eventFlags(), row.flags);
        EXPECT_EQ(&clicker->queue(), &w.clicker->queue());  // one queue for all
    }
}

}  // namespace
