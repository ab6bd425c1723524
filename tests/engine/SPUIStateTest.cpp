#include "tests/engine/DecisionWorld.h"
#include "tests/support/RowName.h"

#include "VXKit/foundation/VXCursorIdentification.h"
#include "VXKit/foundation/VXPointerOverride.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::Point;

TEST(SPUIStateTest, TheSnapshotHoldsTheElementItsWindowAndApplicationAndTheDesktopAroundIt) {
    DecisionWorld w;
    w.session.workspace().setFrontmost(400);  // frontmost and menu-bar owner may differ
    w.user().holdModifier(platform::kEventFlagMaskShift);
    w.user().gesture({{1, 1, platform::kTouchPhaseBegan}});
    w.user().tabletProximity(true);

    w.engine.keysDown = platform::kEventFlagMaskSecondaryFn;
    // Made as a dwell's event makes it: with the engine's keys and the pen its mouse tap saw.
    const SPClickEvent::Ptr event = w.dwellEvent({120, 150});
    const SPUIState& state = event->uiState();
    EXPECT_EQ(state.mouseFlippedLocation(), VXPoint(120, 150));
    ASSERT_TRUE(state.mouseElement());
    EXPECT_EQ(state.mouseElement()->elementRef(), w["bold"].handle());
    EXPECT_EQ(state.mouseElementRole(), "AXButton");
    EXPECT_EQ(state.mouseElementApp()->role(), "AXApplication");
    ASSERT_TRUE(state.mouseElementMenuBar());
    EXPECT_EQ(state.mouseElementMenuBar()->role(), "AXMenuBar");
    EXPECT_EQ(state.mouseElementParents(),
              (std::set<std::string>{"AXButton", "AXToolbar", "AXWindow", "AXApplication"}));
    EXPECT_FALSE(state.mouseAppIsBusy());
    EXPECT_EQ(state.mouseWindow()->elementRef(), w["document"].handle());
    EXPECT_EQ(state.mouseWindowTitle(), "Untitled");
    EXPECT_TRUE(state.mouseWindowIsMain());
    EXPECT_EQ(state.mouseAppId(), "com.example.Editor");
    EXPECT_EQ(state.mousePid(), 300);
    EXPECT_TRUE(state.knowsMouseApplication());
    EXPECT_EQ(state.focusedPid(), 400);
    EXPECT_EQ(state.activePid(), 300);
    EXPECT_EQ(state.activeAppId(), "com.example.Editor");
    EXPECT_EQ(state.fingers(), 1u);
    EXPECT_TRUE(state.tabletProximity());
    EXPECT_TRUE(state.axEnabled());
    EXPECT_EQ(state.eventFlags() & platform::kEventFlagMaskShift, platform::kEventFlagMaskShift);
    EXPECT_EQ(state.cursorHash(), VXCursorIdentification::superFastHash(&platform::Cursor::arrowCursor()));
    EXPECT_EQ(state.modifiersDown(), platform::kEventFlagMaskSecondaryFn);
}

struct BudgetCase {
    const char* name;
    Point at;
    bool element;
    bool busy;
    const char* appId;
    std::function<void(DecisionWorld&)> setup = {};
};
const BudgetCase kBudgetCases[] = {
    {"answers at once", {300, 300}, true, false, "com.example.Editor"},
    {"answers slowly", {1110, 565}, true, false, "com.example.Slow"},
    // However many calls the reads take, an application that answers them is not busy.
    {"answers every read in 30 ms",
     {1110, 565},
     true,
     false,
     "com.example.Slow",
     [](DecisionWorld& w) {
         w.session.accessibility().application(600).setAnswer(platform::sim::SimAnswer::after(0.03));
     }},
    {"refuses the hit test at once, with the code of a time-out",
     {300, 300},
     false,
     false,
     nullptr,
     [](DecisionWorld& w) {
         w.session.accessibility().application(300).setHitTestAnswer(
             platform::sim::SimAnswer::failing(platform::AXError::CannotComplete));
     }},
    {"stalls after the hit test", {970, 670}, true, true, "com.example.Stalling"},
    {"does not answer the hit test", {1100, 660}, false, true, nullptr},
    {"refuses the accessibility interface", {1250, 580}, false, false, nullptr},
    {"nothing at the point", {2000, 500}, false, false, nullptr},
};

class SPUIStateBudget : public ::testing::TestWithParam<BudgetCase> {};

// The main thread waits at most the hit test's time-out and the element budget, however the
// application under the pointer answers; a read that runs out of time marks it busy.
TEST_P(SPUIStateBudget, TheSnapshotKeepsToItsTimeBudgetWhateverTheApplicationDoes) {
    const BudgetCase& c = GetParam();
    // An application that stops answering holds the snapshot the hit test's time-out and one read's.
    const double bound = SPUIState::kHitTestTimeout + VXUIElementBudget::kDefaultPerCall;
    DecisionWorld w;
    if (c.setup) c.setup(w);
    const platform::TimePoint start = w.session.clock().now();
    const SPUIState state(VXPoint(c.at), 0, false);
    if (c.busy) {
        EXPECT_LE(w.session.clock().now() - start, bound);
    }
    EXPECT_EQ(state.mouseElement() != nullptr, c.element);
    EXPECT_EQ(state.mouseAppIsBusy(), c.busy);
    EXPECT_EQ(state.mouseAppId(), c.appId ? std::optional<std::string>(c.appId) : std::nullopt);
    if (!c.element) {
        EXPECT_EQ(state.mousePid(), 0);
    }
}
INSTANTIATE_TEST_SUITE_P(, SPUIStateBudget, ::testing::ValuesIn(kBudgetCases), rowsNamedBy(&BudgetCase::name));

// Judging reads of the element's ancestors only what it needs, each one's parent and role: an
// element 20 groups deep costs no ancestor its attribute list, and the window and application
// are asked for theirs only because the snapshot reads their attributes.
TEST(SPUIStateTest, AncestorsAreReadByTheirParentAndRoleAlone) {
    DecisionWorld w;
    platform::sim::SimElement* group = &w["document"];
    std::vector<const platform::sim::SimElement*> groups;
    for (int depth = 0; depth < 20; ++depth) {
        group = &group->addChild("AXGroup").setFrame(platform::Rect(600, 450, 50, 40));
        groups.push_back(group);
    }
    w.session.accessibility().clearCalls();
    const SPUIState state(VXPoint(620, 470), 0, false);
    ASSERT_TRUE(state.mouseElement());
    EXPECT_EQ(state.mouseElement()->elementRef(), groups.back()->handle());
    EXPECT_EQ(state.mouseElementParents(), (std::set<std::string>{"AXGroup", "AXWindow", "AXApplication"}));
    ASSERT_EQ(state.mouseElementAncestorRoles().size(), 21u);
    EXPECT_EQ(state.mouseElementAncestorRoles()[19], "AXWindow");
    EXPECT_EQ(state.mouseElementApp()->role(), "AXApplication");
    EXPECT_FALSE(state.mouseAppIsBusy());

    std::map<uint64_t, std::multiset<std::string>> readsOf;
    for (const auto& call : w.session.accessibility().calls())
        readsOf[call.element].insert(call.message.kind == platform::AXMessage::Kind::attributeValue
                                         ? call.message.name
                                         : "message " + std::to_string(int(call.message.kind)));
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        EXPECT_EQ(readsOf[groups[i]->id()], (std::multiset<std::string>{"AXParent", "AXRole"})) << "group " << i;
}

TEST(SPUIStateTest, ALocationOnlySnapshotAsksNoApplication) {
    DecisionWorld w;
    const platform::TimePoint start = w.session.clock().now();
    const SPUIState state(VXPoint(1100, 660), 0, false, SPUIState::Lookup::locationOnly);
    EXPECT_EQ(w.session.clock().now(), start);
    EXPECT_EQ(w.session.accessibility().callCount(900), 0u);
    EXPECT_FALSE(state.mouseElement());
    EXPECT_FALSE(state.mouseAppIsBusy());
    EXPECT_EQ(state.activePid(), 300);
}

}  // namespace
