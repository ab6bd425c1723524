#include "app/engine/SPDwellMachine.h"

SPDwellMachine::SPDwellMachine(SPActivation* tap, SPMouseMonitoring* monitor, SPClickControl* clickController) {
    setTap(tap);
    setMonitor(monitor);
    setClickController(clickController);
    setUpStateMachine();
    for (size_t i = 0; i < kEventNames.size(); ++i) eventIDs_[i] = VXState::eventID(kEventNames[i]);
    addDependentKey("active", {"stateMachine.currentState"});
}

SPDwellMachine::~SPDwellMachine() = default;

namespace {
using Event = SPDwellMachine::Event;
using State = SPDwellMachine::State;
std::string named(Event event) { return std::string(SPDwellMachine::name(event)); }
std::string named(State state) { return std::string(SPDwellMachine::name(state)); }
}  // namespace

void SPDwellMachine::setUpStateMachine() {
    tapTarget_
        .add(Action::tapStart,
             [this] {
                 if (auto* t = tap()) t->start();
             })
        .add(Action::tapStop, [this] {
            if (auto* t = tap()) t->stop();
        });
    monitorTarget_
        .add(Action::startMoveDetect,
             [this] {
                 if (auto* m = monitor()) m->startMoveDetect();
             })
        .add(Action::stopMoveDetect,
             [this] {
                 if (auto* m = monitor()) m->stopMoveDetect();
             })
        .add(Action::startDwellDetect,
             [this] {
                 if (auto* m = monitor()) m->startDwellDetect();
             })
        .add(Action::stopDwellDetect, [this] {
            if (auto* m = monitor()) m->stopDwellDetect();
        });
    clickTarget_
        .add(Action::performNextAction,
             [this] {
                 if (auto* c = clickController()) c->performNextAction();
             })
        .add(Action::reallyPerformNextAction, [this] {
            if (auto* c = clickController()) c->reallyPerformNextAction();
        });

    offState_ = VXState::make(named(State::off), &tapTarget_, Action::tapStop);
    auto moveDetect = VXState::make(named(State::moveDetect), &monitorTarget_, Action::startMoveDetect);
    auto dwellDetect = VXState::make(named(State::dwellDetect), &monitorTarget_, Action::startDwellDetect);
    auto buttonDown = VXState::make(named(State::buttonDown));

    offState_->addTransition(named(Event::start), *moveDetect, &tapTarget_, Action::tapStart);

    moveDetect->addTransition(named(Event::performNow), *moveDetect, &clickTarget_, Action::reallyPerformNextAction);
    moveDetect->addTransition(named(Event::performInstant), *moveDetect, &clickTarget_,
                              Action::reallyPerformNextAction);
    moveDetect->addTransition(named(Event::performSilent), *moveDetect);
    moveDetect->addTransition(named(Event::mouseDidMove), *dwellDetect);
    moveDetect->addTransition(named(Event::mouseButtonWasPressed), *buttonDown, &monitorTarget_,
                              Action::stopMoveDetect);
    moveDetect->addTransition(named(Event::stop), *offState_);

    dwellDetect->addTransition(named(Event::mouseDidDwell), *moveDetect, &clickTarget_, Action::performNextAction);
    dwellDetect->addTransition(named(Event::mouseDidDwellIgnore), *moveDetect);
    dwellDetect->addTransition(named(Event::mouseButtonWasPressed), *buttonDown, &monitorTarget_,
                               Action::stopDwellDetect);
    dwellDetect->addTransition(named(Event::performInstant), *moveDetect, &clickTarget_,
                               Action::reallyPerformNextAction);
    dwellDetect->addTransition(named(Event::stop), *offState_);

    buttonDown->addTransition(named(Event::mouseButtonWasReleased), *moveDetect);
    buttonDown->addTransition(named(Event::stop), *offState_);

    stateMachine_ = std::make_unique<VXStateMachine>(offState_);
}

bool SPDwellMachine::isActive() const { return stateMachine_->currentState() != offState_.get(); }

bool SPDwellMachine::isIn(State state) const {
    const VXState* current = stateMachine_->currentState();
    return current && current->name() == name(state);
}

void SPDwellMachine::setActive(bool active) { active ? start() : stop(); }

platform::Observable* SPDwellMachine::observableForKey(std::string_view key) {
    return key == "stateMachine" ? stateMachine_.get() : nullptr;
}
