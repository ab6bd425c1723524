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

void SPDwellMachine::setUpStateMachine() {
    tapTarget_
        .add("start",
             [this] {
                 if (auto* t = tap()) t->start();
             })
        .add("stop", [this] {
            if (auto* t = tap()) t->stop();
        });
    monitorTarget_
        .add("startMoveDetect",
             [this] {
                 if (auto* m = monitor()) m->startMoveDetect();
             })
        .add("stopMoveDetect",
             [this] {
                 if (auto* m = monitor()) m->stopMoveDetect();
             })
        .add("startDwellDetect",
             [this] {
                 if (auto* m = monitor()) m->startDwellDetect();
             })
        .add("stopDwellDetect", [this] {
            if (auto* m = monitor()) m->stopDwellDetect();
        });
    clickTarget_
        .add("performNextAction",
             [this] {
                 if (auto* c = clickController()) c->performNextAction();
             })
        .add("reallyPerformNextAction", [this] {
            if (auto* c = clickController()) c->reallyPerformNextAction();
        });

    offState_ = VXState::make("Off", &tapTarget_, "stop");
    auto moveDetect = VXState::make("MoveDetect", &monitorTarget_, "startMoveDetect");
    auto dwellDetect = VXState::make("DwellDetect", &monitorTarget_, "startDwellDetect");
    auto buttonDown = VXState::make("ButtonDown");

    offState_->addTransition("start", *moveDetect, &tapTarget_, "start");

    moveDetect->addTransition("performNow", *moveDetect, &clickTarget_, "reallyPerformNextAction");
    moveDetect->addTransition("performInstant", *moveDetect, &clickTarget_, "reallyPerformNextAction");
    moveDetect->addTransition("performSilent", *moveDetect);
    moveDetect->addTransition("mouseDidMove", *dwellDetect);
    moveDetect->addTransition("mouseButtonWasPressed", *buttonDown, &monitorTarget_, "stopMoveDetect");
    moveDetect->addTransition("stop", *offState_);

    dwellDetect->addTransition("mouseDidDwell", *moveDetect, &clickTarget_, "performNextAction");
    dwellDetect->addTransition("mouseDidDwellIgnore", *moveDetect);
    dwellDetect->addTransition("mouseButtonWasPressed", *buttonDown, &monitorTarget_, "stopDwellDetect");
    dwellDetect->addTransition("performInstant", *moveDetect, &clickTarget_, "reallyPerformNextAction");
    dwellDetect->addTransition("stop", *offState_);

    buttonDown->addTransition("mouseButtonWasReleased", *moveDetect);
    buttonDown->addTransition("stop", *offState_);

    stateMachine_ = std::make_unique<VXStateMachine>(offState_);
}

bool SPDwellMachine::isActive() const { return stateMachine_->currentState() != offState_.get(); }

void SPDwellMachine::setActive(bool active) { active ? start() : stop(); }

platform::Observable* SPDwellMachine::observableForKey(std::string_view key) {
    return key == "stateMachine" ? stateMachine_.get() : nullptr;
}
