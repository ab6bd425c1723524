#include "app/engine/SPDwellMachine.h"
#include "tests/engine/NotingMouseMonitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct FakeTap : NotingMouseMonitor {
    Log* log;
    explicit FakeTap(Log* l) : log(l) {}
    void note(const char* action) override { log->push_back(action); }
};

struct FakeClicks : SPClickControl {
    Log* log;
    std::function<void()> duringPerform;
    explicit FakeClicks(Log* l) : log(l) {}
    void performNextAction() override {
        log->push_back("performNextAction");
        if (duringPerform) duringPerform();
    }
    void reallyPerformNextAction() override { log->push_back("reallyPerformNextAction"); }
};

class SPDwellMachineTest : public testing::Test {
protected:
    Log log;
    FakeTap tap{&log};
    FakeClicks clicks{&log};
    SPDwellMachine dwell{&tap, &tap, &clicks};

    std::string state() const { return dwell.stateMachine().currentState()->name(); }
    void reach(const std::string& name) {
        if (name != "Off") dwell.start();
        if (name == "DwellDetect") dwell.mouseDidMove();
        if (name == "ButtonDown") dwell.mouseButtonWasPressed();
        ASSERT_EQ(state(), name);
        log.clear();
    }
};

struct Row {
    const char* from;
    const char* event;
    const char* to;
    Log calls;
};

// The fourteen transitions; every other (state, event) pair is ignored.
const std::vector<Row> kTransitions = {
    {"Off", "start", "MoveDetect", {"tap.start", "startMoveDetect"}},
    {"MoveDetect", "performNow", "MoveDetect", {"reallyPerformNextAction", "startMoveDetect"}},
    {"MoveDetect", "performInstant", "MoveDetect", {"reallyPerformNextAction", "startMoveDetect"}},
    {"MoveDetect", "performSilent", "MoveDetect", {"startMoveDetect"}},
    {"MoveDetect", "mouseDidMove", "DwellDetect", {"startDwellDetect"}},
    {"MoveDetect", "mouseButtonWasPressed", "ButtonDown", {"stopMoveDetect"}},
    {"MoveDetect", "stop", "Off", {"tap.stop"}},
    {"DwellDetect", "mouseDidDwell", "MoveDetect", {"performNextAction", "startMoveDetect"}},
    {"DwellDetect", "mouseDidDwellIgnore", "MoveDetect", {"startMoveDetect"}},
    {"DwellDetect", "mouseButtonWasPressed", "ButtonDown", {"stopDwellDetect"}},
    {"DwellDetect", "performInstant", "MoveDetect", {"reallyPerformNextAction", "startMoveDetect"}},
    {"DwellDetect", "stop", "Off", {"tap.stop"}},
    {"ButtonDown", "mouseButtonWasReleased", "MoveDetect", {"startMoveDetect"}},
    {"ButtonDown", "stop", "Off", {"tap.stop"}},
};

const char* kStates[] = {"Off", "MoveDetect", "DwellDetect", "ButtonDown"};
const char* kEvents[] = {"start",
                         "stop",
                         "performNow",
                         "performInstant",
                         "performSilent",
                         "mouseDidMove",
                         "mouseButtonWasPressed",
                         "mouseButtonWasReleased",
                         "mouseDidDwell",
                         "mouseDidDwellIgnore"};

TEST_F(SPDwellMachineTest, EveryStateAndEventFollowsTheTransitionTable) {
    for (const char* from : kStates) {
        for (const char* event : kEvents) {
            SCOPED_TRACE(std::string(from) + " + " + event);
            SPDwellMachine machine(&tap, &tap, &clicks);
            auto current = [&] { return machine.stateMachine().currentState()->name(); };
            if (std::string(from) != "Off") machine.start();
            if (std::string(from) == "DwellDetect") machine.mouseDidMove();
            if (std::string(from) == "ButtonDown") machine.mouseButtonWasPressed();
            ASSERT_EQ(current(), from);
            log.clear();

            machine.handleEvent(event);

            const Row* row = nullptr;
            for (const Row& r : kTransitions)
                if (std::string(r.from) == from && std::string(r.event) == event) row = &r;
            if (row) {
                EXPECT_EQ(current(), row->to);
                EXPECT_EQ(log, row->calls);
            } else {
                EXPECT_EQ(current(), from);
                EXPECT_TRUE(log.empty());
            }
        }
    }
}

// The methods raise their events by number: each must come to what its name does.
TEST_F(SPDwellMachineTest, EachEventMethodDoesWhatItsEventNameDoes) {
    const std::pair<const char*, void (SPDwellMachine::*)()> methods[] = {
        {"start", &SPDwellMachine::start},
        {"stop", &SPDwellMachine::stop},
        {"performNow", &SPDwellMachine::performNow},
        {"performInstant", &SPDwellMachine::performInstant},
        {"performSilent", &SPDwellMachine::performSilent},
        {"mouseDidMove", &SPDwellMachine::mouseDidMove},
        {"mouseButtonWasPressed", &SPDwellMachine::mouseButtonWasPressed},
        {"mouseButtonWasReleased", &SPDwellMachine::mouseButtonWasReleased},
        {"mouseDidDwell", &SPDwellMachine::mouseDidDwell},
        {"mouseDidDwellIgnore", &SPDwellMachine::mouseDidDwellIgnore},
    };
    for (const char* from : kStates) {
        for (const auto& [event, method] : methods) {
            SCOPED_TRACE(std::string(from) + " + " + event);
            auto outcome = [&, from = std::string(from)](const std::function<void(SPDwellMachine&)>& raise) {
                SPDwellMachine machine(&tap, &tap, &clicks);
                if (from != "Off") machine.start();
                if (from == "DwellDetect") machine.handleEvent("mouseDidMove");
                if (from == "ButtonDown") machine.handleEvent("mouseButtonWasPressed");
                log.clear();
                raise(machine);
                log.push_back(machine.stateMachine().currentState()->name());
                return log;
            };
            const Log byName = outcome([event = event](SPDwellMachine& m) { m.handleEvent(event); });
            EXPECT_EQ(outcome([method = method](SPDwellMachine& m) { (m.*method)(); }), byName);
        }
    }
}

TEST_F(SPDwellMachineTest, TheTenEventNamesAreInstalled) {
    for (const char* event : kEvents) EXPECT_TRUE(dwell.stateMachine().answersEvent(event)) << event;
    EXPECT_EQ(dwell.stateMachine().eventNames().size(), std::size(kEvents));
}

TEST_F(SPDwellMachineTest, ActiveFollowsEveryStateChange) {
    int notices = 0;
    auto observation = dwell.observe("active", [&](const platform::Change&) { ++notices; });
    EXPECT_FALSE(dwell.isActive());
    dwell.setActive(true);
    dwell.mouseDidMove();   // MoveDetect -> DwellDetect
    dwell.mouseDidDwell();  // DwellDetect -> MoveDetect
    EXPECT_TRUE(dwell.isActive());
    dwell.setActive(false);
    EXPECT_FALSE(dwell.isActive());
    EXPECT_EQ(notices, 4);
}

TEST_F(SPDwellMachineTest, SwitchingOffDuringTheDwellClickLeavesTheMachineOff) {
    // The click finds permission missing and switches clicking off synchronously.
    clicks.duringPerform = [&] { dwell.stop(); };
    reach("DwellDetect");
    dwell.mouseDidDwell();
    EXPECT_EQ(state(), "Off");
    EXPECT_FALSE(dwell.isActive());
    EXPECT_EQ(log, (Log{"performNextAction", "startMoveDetect", "tap.stop"}));
    log.clear();
    dwell.start();  // switching on again works at once
    EXPECT_EQ(log, (Log{"tap.start", "startMoveDetect"}));
}

}  // namespace
