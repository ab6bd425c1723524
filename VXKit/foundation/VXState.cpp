#include "VXKit/foundation/VXState.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct EventNumbers {
    std::mutex mutex;
    std::map<std::string, VXEventID, std::less<>> byName;
};

EventNumbers& eventNumbers() {
    static EventNumbers numbers;
    return numbers;
}

// An action is sent only when both its target and its name are set.
void send(VXMessageTarget* target, const std::string& action) {
    if (target && !action.empty()) target->performMessage(action);
}

void count(VXDependencies& into, VXMessageTarget* target, const std::string& action) {
    if (target && !action.empty()) into[target->description()].insert(action);
}

}  // namespace

VXEventID VXState::eventID(std::string_view eventName) {
    EventNumbers& numbers = eventNumbers();
    std::lock_guard lock(numbers.mutex);
    auto it = numbers.byName.find(eventName);
    if (it == numbers.byName.end())
        it = numbers.byName.emplace(std::string(eventName), static_cast<VXEventID>(numbers.byName.size() + 1)).first;
    return it->second;
}

std::optional<VXEventID> VXState::knownEventID(std::string_view eventName) {
    EventNumbers& numbers = eventNumbers();
    std::lock_guard lock(numbers.mutex);
    auto it = numbers.byName.find(eventName);
    if (it == numbers.byName.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<VXState> VXState::make(std::string name, VXMessageTarget* target, std::string action,
                                       VXMessageTarget* exitTarget, std::string exitAction) {
    return std::shared_ptr<VXState>(
        new VXState(std::move(name), target, std::move(action), exitTarget, std::move(exitAction)));
}

VXState::VXState(std::string name, VXMessageTarget* target, std::string action, VXMessageTarget* exitTarget,
                 std::string exitAction)
    : name_(std::move(name)),
      target_(target),
      action_(std::move(action)),
      exitTarget_(exitTarget),
      exitAction_(std::move(exitAction)) {}

void VXState::addTransition(std::string eventName, VXState& nextState) {
    addTransition(std::move(eventName), nextState, nullptr, {});
}

void VXState::addTransition(std::string eventName, VXState& nextState, VXMessageTarget* target, std::string action) {
    const VXEventID event = eventID(eventName);
    auto transition =
        std::make_shared<const Transition>(Transition{std::move(eventName), &nextState, target, std::move(action)});
    for (auto& [id, existing] : transitions_) {
        if (id == event) {
            existing = std::move(transition);
            return;
        }
    }
    transitions_.emplace_back(event, std::move(transition));
}

VXState& VXState::doTransition(VXEventID event) {
    auto it = std::find_if(transitions_.begin(), transitions_.end(),
                           [event](const auto& entry) { return entry.first == event; });
    if (it == transitions_.end()) return *this;
    // Held, not copied: an action may replace this very transition.
    const std::shared_ptr<const Transition> transition = it->second;
    send(exitTarget_, exitAction_);
    send(transition->target, transition->action);
    send(transition->nextState->target_, transition->nextState->action_);
    return *transition->nextState;
}

VXState& VXState::doTransition(std::string_view eventName) {
    const std::optional<VXEventID> event = knownEventID(eventName);
    return event ? doTransition(*event) : *this;
}

std::set<std::string> VXState::eventNames() const {
    std::set<std::string> names;
    for (const auto& [id, transition] : transitions_) names.insert(transition->eventName);
    return names;
}

VXDependencies VXState::dependencies() const {
    VXDependencies result;
    count(result, target_, action_);
    count(result, exitTarget_, exitAction_);
    for (const auto& [id, transition] : transitions_) count(result, transition->target, transition->action);
    return result;
}

std::set<VXState*> VXState::nextStates() const {
    std::set<VXState*> states;
    for (const auto& [id, transition] : transitions_) states.insert(transition->nextState);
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
