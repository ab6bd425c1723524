#include "VXKit/foundation/VXStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every action it is sent, and what the machine's current state was at that moment.
struct Recorder : VXMessageTarget {
    std::string name;
    std::vector<std::string>* log;
    VXStateMachine** machine;
    Recorder(std::string n, std::vector<std::string>* l, VXStateMachine** m) : name(std::move(n)), log(l), machine(m) {}
    bool performMessage(std::string_view selector) override {
        std::string entry = name + "." + std::string(selector);
        if (*machine && (*machine)->currentState()) entry += "@" + (*machine)->currentState()->name();
        log->push_back(entry);
        return true;
    }
    std::string description() const override { return name; }
};

class VXStateMachineTest : public testing::Test {
protected:
    std::vector<std::string> log;
    VXStateMachine* machinePointer = nullptr;
    Recorder a{"a", &log, &machinePointer};
    Recorder b{"b", &log, &machinePointer};
    Recorder t{"t", &log, &machinePointer};
};

TEST_F(VXStateMachineTest, MakingTheMachineDoesNotEnterTheInitialState) {
    auto s = VXState::make("S", &a, "enter");
    VXStateMachine machine(s);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.currentState(), s.get());
}

TEST_F(VXStateMachineTest, TransitionRunsExitThenActionThenEntryAndSwitchesAfterwards) {
    auto sA = VXState::make("A", &a, "enterA", &a, "exitA");
    auto sB = VXState::make("B", &b, "enterB", &b, "exitB");
    sA->addTransition("go", *sB, &t, "act");
    VXStateMachine machine(sA);
    machinePointer = &machine;
    machine.handleEventWithName("go");
    EXPECT_EQ(log, (std::vector<std::string>{"a.exitA@A", "t.act@A", "b.enterB@A"}));
    EXPECT_EQ(machine.currentState(), sB.get());
}

TEST_F(VXStateMachineTest, SelfTransitionRunsAllThreeActions) {
    auto s = VXState::make("S", &a, "enter", &a, "exit");
    s->addTransition("again", *s, &t, "act");
    VXStateMachine machine(s);
    machine.handleEventWithName("again");
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "t.act", "a.enter"}));
}

TEST_F(VXStateMachineTest, UnknownEventRunsNothing) {
    auto s = VXState::make("S", &a, "enter", &a, "exit");
    VXStateMachine machine(s);
    machine.handleEventWithName("nothing");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.currentState(), s.get());
}

TEST_F(VXStateMachineTest, SecondTransitionForAnEventReplacesTheFirst) {
    auto s = VXState::make("S");
    auto x = VXState::make("X");
    auto y = VXState::make("Y");
    s->addTransition("go", *x, &t, "first");
    s->addTransition("go", *y, &t, "second");
    VXStateMachine machine(s);
    machine.handleEventWithName("go");
    EXPECT_EQ(machine.currentState(), y.get());
    EXPECT_EQ(log, std::vector<std::string>{"t.second"});
    EXPECT_EQ(machine.states().size(), 2u);  // X is no longer reachable
}

// The running transition stays whole when its own action replaces it; the next event takes the
// new one. Raised by number or by name, it is the same event.
TEST_F(VXStateMachineTest, AnActionMayReplaceTheTransitionThatRunsIt) {
    auto s = VXState::make("S");
    auto x = VXState::make("X", &a, "enterX");
    auto y = VXState::make("Y");
    VXMessageTable rewire("rewire");
    rewire.add("replace", [&] { s->addTransition("go", *y, &t, "replaced"); });
    s->addTransition("go", *x, &rewire, "replace");
    x->addTransition("back", *s);
    VXStateMachine machine(s);
    machine.handleEvent(VXState::eventID("go"));
    EXPECT_EQ(machine.currentState(), x.get());
    machine.handleEventWithName("back");
    machine.handleEvent(VXState::eventID("go"));
    EXPECT_EQ(machine.currentState(), y.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a.enterX", "t.replaced"}));
}

TEST_F(VXStateMachineTest, UnreachableStatesAndTheirEventsAreNotInstalled) {
    auto s = VXState::make("S");
    auto island = VXState::make("Island");
    island->addTransition("onlyOnTheIsland", *s);
    s->addTransition("loop", *s, &t, "act");
    VXStateMachine machine(s);
    EXPECT_EQ(machine.states().size(), 1u);
    EXPECT_TRUE(machine.answersEvent("loop"));
    EXPECT_FALSE(machine.answersEvent("onlyOnTheIsland"));
    EXPECT_EQ(machine.dependencies().at("t"), std::set<std::string>{"act"});
}

TEST_F(VXStateMachineTest, EventRaisedDuringATransitionRunsAfterTheStateChange) {
    auto off = VXState::make("Off", &b, "removeTap");
    auto on = VXState::make("On", &b, "armDetection");
    auto busy = VXState::make("Busy");
    VXStateMachine* m = nullptr;
    VXMessageTable nested("nested");
    nested.add("stopNow", [&] { m->handleEventWithName("stop"); });
    busy->addTransition("dwell", *on, &nested, "stopNow");
    on->addTransition("stop", *off);
    VXStateMachine machine(busy);
    m = &machine;
    machinePointer = &machine;
    machine.handleEventWithName("dwell");
    // The outer transition completes into On, then the queued stop takes it to Off.
    EXPECT_EQ(machine.currentState(), off.get());
    EXPECT_EQ(log, (std::vector<std::string>{"b.armDetection@Busy", "b.removeTap@On"}));
}

TEST_F(VXStateMachineTest, EveryHandledEventAnnouncesCurrentState) {
    auto s = VXState::make("S");
    auto n = VXState::make("N");
    s->addTransition("go", *n);
    VXStateMachine machine(s);
    int notices = 0;
    auto observation = machine.observe("currentState", [&](const platform::Change&) { ++notices; });
    machine.handleEventWithName("go");
    machine.handleEventWithName("unknown");
    EXPECT_EQ(notices, 2);
}

}  // namespace
