#include "VXKit/VXState.h"

#include <vector>

namespace {

// An action is sent only when both its target and its name are set.
void send(VXMessageTarget* target, const std::string& action) {
    if (target && !action.empty()) target->performMessage(action);
}

void count(VXDependencies& into, VXMessageTarget* target, const std::string& action) {
    if (target && !action.empty()) into[target->description()].insert(action);
}

}  // namespace

std::shared_ptr<VXState> VXState::make(std::string name, VXMessageTarget* target,
                                       std::string action, VXMessageTarget* exitTarget,
                                       std::string exitAction) {
    return std::shared_ptr<VXState>(new VXState(std::move(name), target, std::move(action),
                                                exitTarget, std::move(exitAction)));
}

VXState::VXState(std::string name, VXMessageTarget* target, std::string action,
                 VXMessageTarget* exitTarget, std::string exitAction)
    : name_(std::move(name)),
      target_(target),
      action_(std::move(action)),
      exitTarget_(exitTarget),
      exitAction_(std::move(exitAction)) {}

void VXState::addTransition(std::string eventName, VXState& nextState) {
    addTransition(std::move(eventName), nextState, nullptr, {});
}

void VXState::addTransition(std::string eventName, VXState& nextState, VXMessageTarget* target,
                            std::string action) {
    transitions_[std::move(eventName)] = Transition{&nextState, target, std::move(action)};
}

VXState& VXState::doTransition(std::string_view eventName) {
    auto it = transitions_.find(eventName);
    if (it == transitions_.end()) return *this;
    // Copy: an action may replace this very transition.
    Transition transition = it->second;
    send(exitTarget_, exitAction_);
    send(transition.target, transition.action);
    send(transition.nextState->target_, transition.nextState->action_);
    return *transition.nextState;
}

std::set<std::string> VXState::eventNames() const {
    std::set<std::string> names;
    for (const auto& [name, transition] : transitions_) names.insert(name);
    return names;
}

VXDependencies VXState::dependencies() const {
    VXDependencies result;
    count(result, target_, action_);
    count(result, exitTarget_, exitAction_);
    for (const auto& [name, transition] : transitions_)
        count(result, transition.target, transition.action);
    return result;
}

std::set<VXState*> VXState::nextStates() const {
    std::set<VXState*> states;
    for (const auto& [name, transition] : transitions_) states.insert(transition.nextState);
    return states;
}

std::set<VXState*> VXState::reachableStates() {
    std::set<VXState*> result;
    std::vector<VXState*> stack{this};
    while (!stack.empty()) {
        VXState* state = stack.back();
        stack.pop_back();
        if (!result.insert(state).second) continue;
        for (VXState* next : state->nextStates()) stack.push_back(next);
    }
    return result;
}
