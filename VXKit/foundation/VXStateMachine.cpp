#include "VXKit/foundation/VXStateMachine.h"

#include <mutex>

namespace {

std::mutex installedMutex;
std::set<std::string>& installed() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

VXStateMachine::VXStateMachine(const std::shared_ptr<VXState>& initialState) : currentState_(initialState.get()) {
    for (VXState* state : initialState->reachableStates()) {
        states_.insert(state->shared_from_this());
        eventNames_.merge(state->eventNames());
        for (auto& [target, actions] : state->dependencies())
            dependencies_[target].insert(actions.begin(), actions.end());
    }
    std::lock_guard lock(installedMutex);
    installed().insert(eventNames_.begin(), eventNames_.end());
}

bool VXStateMachine::answersEvent(std::string_view eventName) const {
    return eventNames_.find(std::string(eventName)) != eventNames_.end();
}

std::set<std::string> VXStateMachine::installedEventNames() {
    std::lock_guard lock(installedMutex);
    return installed();
}

void VXStateMachine::handleEventWithName(std::string_view eventName) {
    // A name no machine was built with is no state's event: it changes nothing (but is announced).
    handleEvent(VXState::knownEventID(eventName).value_or(VXState::kNoEvent));
}

void VXStateMachine::handleEvent(VXEventID event) {
    if (inTransition_) {
        pendingEvents_.push_back(event);
        return;
    }
    // Cleared however the handling ends, so that an action that throws does not leave the
    // machine queueing events for good.
    struct Running {
        VXStateMachine& machine;
        explicit Running(VXStateMachine& m) : machine(m) { machine.inTransition_ = true; }
        ~Running() {
            machine.inTransition_ = false;
            machine.pendingEvents_.clear();
        }
    } running(*this);
    setCurrentState(&currentState_->doTransition(event));
    while (!pendingEvents_.empty()) {
        const VXEventID next = pendingEvents_.front();
        pendingEvents_.pop_front();
        setCurrentState(&currentState_->doTransition(next));
    }
}

void VXStateMachine::setCurrentState(VXState* state) { setValueForKey("currentState", currentState_, state); }
