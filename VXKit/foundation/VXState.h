#pragma once

#include "VXKit/foundation/VXMessageTarget.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VXState;

// An event's number: the same for its name in every machine of the process.
using VXEventID = uint32_t;

// One transition of a state: the event that takes it, where it goes and the action it sends.
// Owns nothing: the state machine keeps every reachable state alive, and whoever builds the
// machine keeps the targets.
struct Transition {
    std::string eventName;
    VXState* nextState = nullptr;
    VXMessageTarget* target = nullptr;
    std::string action;
};

// Target description → names of the actions sent to it.
using VXDependencies = std::map<std::string, std::set<std::string>, std::less<>>;

// A named state with an optional entry action, an optional exit action and transitions keyed by
// event name. Targets are not owned; their builder guarantees they outlive the machine.
//
// Events are named where the machine is built and raised by number where it runs: eventID
// resolves a name once (it takes a lock), and a transition by number looks nothing up by text,
// copies nothing and allocates nothing.
class VXState : public std::enable_shared_from_this<VXState> {
public:
    // No state has a transition for it.
    static constexpr VXEventID kNoEvent = 0;
    // The number of an event name, given on first use; never kNoEvent.
    static VXEventID eventID(std::string_view eventName);
    // The number of a name some machine was built with, or nothing.
    static std::optional<VXEventID> knownEventID(std::string_view eventName);

    static std::shared_ptr<VXState> make(std::string name = {}, VXMessageTarget* target = nullptr,
                                         std::string action = {}, VXMessageTarget* exitTarget = nullptr,
                                         std::string exitAction = {});

    const std::string& name() const { return name_; }
    const std::string& description() const { return name_; }
    VXMessageTarget* target() const { return target_; }
    const std::string& action() const { return action_; }
    VXMessageTarget* exitTarget() const { return exitTarget_; }
    const std::string& exitAction() const { return exitAction_; }

    // A second transition for the same event replaces the first.
    void addTransition(std::string eventName, VXState& nextState);
    void addTransition(std::string eventName, VXState& nextState, VXMessageTarget* target, std::string action);

    // Sends the exit action, the transition's action and the next state's entry action, and
    // returns the next state; returns this state, with no action sent, for an unknown event.
    VXState& doTransition(VXEventID event);
    VXState& doTransition(std::string_view eventName);

    std::set<std::string> eventNames() const;
    VXDependencies dependencies() const;
    std::set<VXState*> nextStates() const;
    // Every state reachable from this one, itself included.
    std::set<VXState*> reachableStates();

private:
    VXState(std::string name, VXMessageTarget* target, std::string action, VXMessageTarget* exitTarget,
            std::string exitAction);

    std::string name_;
    VXMessageTarget* target_;
    std::string action_;
    VXMessageTarget* exitTarget_;
    std::string exitAction_;
    // Shared, so that a transition running stays whole when an action replaces it.
    std::vector<std::pair<VXEventID, std::shared_ptr<const Transition>>> transitions_;
};
