#pragma once

#include "VXKit/VXMessageTarget.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

class VXState;

// One transition of a state: where it goes and the action it sends. Owns nothing: the state
// machine keeps every reachable state alive, and whoever builds the machine keeps the targets.
struct Transition {
    VXState* nextState = nullptr;
    VXMessageTarget* target = nullptr;
    std::string action;
};

// Target description → names of the actions sent to it.
using VXDependencies = std::map<std::string, std::set<std::string>, std::less<>>;

// A named state with an optional entry action, an optional exit action and transitions keyed by
// event name. Targets are not owned; their builder guarantees they outlive the machine.
class VXState : public std::enable_shared_from_this<VXState> {
public:
    static std::shared_ptr<VXState> make(std::string name = {}, VXMessageTarget* target = nullptr,
                                         std::string action = {},
                                         VXMessageTarget* exitTarget = nullptr,
                                         std::string exitAction = {});

    const std::string& name() const { return name_; }
    const std::string& description() const { return name_; }
    VXMessageTarget* target() const { return target_; }
    const std::string& action() const { return action_; }
    VXMessageTarget* exitTarget() const { return exitTarget_; }
    const std::string& exitAction() const { return exitAction_; }
    const std::map<std::string, Transition, std::less<>>& transitions() const {
        return transitions_;
    }

    // A second transition for the same event replaces the first.
    void addTransition(std::string eventName, VXState& nextState);
    void addTransition(std::string eventName, VXState& nextState, VXMessageTarget* target,
                       std::string action);

    // Sends the exit action, the transition's action and the next state's entry action, and
    // returns the next state; returns this state, with no action sent, for an unknown event.
    VXState& doTransition(std::string_view eventName);

    std::set<std::string> eventNames() const;
    VXDependencies dependencies() const;
    std::set<VXState*> nextStates() const;
    // Every state reachable from this one, itself included.
    std::set<VXState*> reachableStates();

private:
    VXState(std::string name, VXMessageTarget* target, std::string action,
            VXMessageTarget* exitTarget, std::string exitAction);

    std::string name_;
    VXMessageTarget* target_;
    std::string action_;
    VXMessageTarget* exitTarget_;
    std::string exitAction_;
    std::map<std::string, Transition, std::less<>> transitions_;
};
