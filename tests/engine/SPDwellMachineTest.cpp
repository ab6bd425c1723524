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

using State = SPDwellMachine::State;
using Event = SPDwellMachine::Event;

constexpr State kStates[] = {State::off, State::moveDetect, State::dwellDetect, State::buttonDown};

std::string nameOf(State state) { return std::string(SPDwellMachine::name(state)); }
std::string nameOf(Event event) { return std::string(SPDwellMachine::name(event)); }

// Brings a machine from Off into `state` by its events.
void reach(SPDwellMachine& machine, State state) {
    if (state != State::off) machine.start();
    if (state == State::dwellDetect) machine.mouseDidMove();
    if (state == State::buttonDown) machine.mouseButtonWasPressed();
}

class SPDwellMachineTest : public testing::Test {
protected:
    Log log;
    FakeTap tap{&log};
    FakeClicks clicks{&log};
    SPDwellMachine dwell{&tap, &tap, &clicks};

    std::string state() const { return dwell.stateMachine().currentState()->name(); }
    void reach(State state) {
        ::reach(dwell, state);
        ASSERT_EQ(this->state(), nameOf(state));
        log.clear();
    }
};

struct Row {
    State from;
    Event event;
    State to;
    Log calls;  // what reached the fakes, as they write it
};

// The fourteen transitions; every other (state, event) pair is ignored.
const std::vector<Row> kTransitions = {
    {State::off, Event::start, State::moveDetect, {"tap.start", "startMoveDetect"}},
    {State::moveDetect, Event::performNow, State::moveDetect, {"reallyPerformNextAction", "startMoveDetect"}},
    {State::moveDetect, Event::performInstant, State::moveDetect, {"reallyPerformNextAction", "startMoveDetect"}},
    {State::moveDetect, Event::performSilent, State::moveDetect, {"startMoveDetect"}},
    {State::moveDetect, Event::mouseDidMove, State::dwellDetect, {"startDwellDetect"}},
    {State::moveDetect, Event::mouseButtonWasPressed, State::buttonDown, {"stopMoveDetect"}},
    {State::moveDetect, Event::stop, State::off, {"tap.stop"}},
    {State::dwellDetect, Event::mouseDidDwell, State::moveDetect, {"performNextAction", "startMoveDetect"}},
    {State::dwellDetect, Event::mouseDidDwellIgnore, State::moveDetect, {"startMoveDetect"}},
    {State::dwellDetect, Event::mouseButtonWasPressed, State::buttonDown, {"stopDwellDetect"}},
    {State::dwellDetect, Event::performInstant, State::moveDetect, {"reallyPerformNextAction", "startMoveDetect"}},
    {State::dwellDetect, Event::stop, State::off, {"tap.stop"}},
    {State::buttonDown, Event::mouseButtonWasReleased, State::moveDetect, {"startMoveDetect"}},
    {State::buttonDown, Event::stop, State::off, {"tap.stop"}},
};

// Every event by its name, as scripts and the kit raise it, from every state.
TEST_F(SPDwellMachineTest, EveryStateAndEventFollowsTheTransitionTable) {
    for (State from : kStates) {
        for (std::string_view event : SPDwellMachine::kEventNames) {
            SCOPED_TRACE(nameOf(from) + " + " + std::string(event));
            SPDwellMachine machine(&tap, &tap, &clicks);
            auto current = [&] { return machine.stateMachine().currentState()->name(); };
            ::reach(machine, from);
            ASSERT_TRUE(machine.isIn(from));
            log.clear();

            machine.handleEvent(event);

            const Row* row = nullptr;
            for (const Row& r : kTransitions)
                if (r.from == from && SPDwellMachine::name(r.event) == event) row = &r;
            if (row) {
                EXPECT_EQ(current(), nameOf(row->to));
                EXPECT_TRUE(machine.isIn(row->to));
                EXPECT_EQ(log, row->calls);
            } else {
                EXPECT_EQ(current(), nameOf(from));
                EXPECT_TRUE(log.empty());
            }
        }
    }
}

// The methods raise their events by number: each must come to what its name does.
TEST_F(SPDwellMachineTest, EachEventMethodDoesWhatItsEventNameDoes) {
    const std::pair<Event, void (SPDwellMachine::*)()> methods[] = {
        {Event::start, &SPDwellMachine::start},
        {Event::stop, &SPDwellMachine::stop},
        {Event::performNow, &SPDwellMachine::performNow},
        {Event::performInstant, &SPDwellMachine::performInstant},
        {Event::performSilent, &SPDwellMachine::performSilent},
        {Event::mouseDidMove, &SPDwellMachine::mouseDidMove},
        {Event::mouseButtonWasPressed, &SPDwellMachine::mouseButtonWasPressed},
        {Event::mouseButtonWasReleased, &SPDwellMachine::mouseButtonWasReleased},
        {Event::mouseDidDwell, &SPDwellMachine::mouseDidDwell},
        {Event::mouseDidDwellIgnore, &SPDwellMachine::mouseDidDwellIgnore},
    };
    for (State from : kStates) {
        for (const auto& [event, method] : methods) {
            SCOPED_TRACE(nameOf(from) + " + " + nameOf(event));
            auto outcome = [&, from = from](const std::function<void(SPDwellMachine&)>& raise) {
                SPDwellMachine machine(&tap, &tap, &clicks);
                ::reach(machine, from);
                log.clear();
                raise(machine);
                log.push_back(machine.stateMachine().currentState()->name());
                return log;
            };
            const Log byName =
                outcome([event = event](SPDwellMachine& m) { m.handleEvent(SPDwellMachine::name(event)); });
            EXPECT_EQ(outcome([method = method](SPDwellMachine& m) { (m.*method)(); }), byName);
        }
    }
}

// The machine answers its ten events and no others; a name it does not know changes nothing.
TEST_F(SPDwellMachineTest, TheTenEventNamesAreInstalled) {
    for (std::string_view event : SPDwellMachine::kEventNames)
        EXPECT_TRUE(dwell.stateMachine().answersEvent(event)) << event;
    EXPECT_EQ(dwell.stateMachine().eventNames().size(), SPDwellMachine::kEventNames.size());
    reach(State::dwellDetect);
    dwell.handleEvent("mouseDidDwel");
    EXPECT_EQ(state(), nameOf(State::dwellDetect));
    EXPECT_TRUE(log.empty());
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
    reach(State::dwellDetect);
    dwell.mouseDidDwell();
    EXPECT_EQ(state(), nameOf(State::off));
    EXPECT_FALSE(dwell.isActive());
    EXPECT_EQ(log, (Log{"performNextAction", "startMoveDetect", "tap.stop"}));
    log.clear();
    dwell.start();  // switching on again works at once
    EXPECT_EQ(log, (Log{"tap.start", "startMoveDetect"}));
}

}  // namespace
