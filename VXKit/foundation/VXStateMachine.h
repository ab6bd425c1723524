#pragma once

#include "VXKit/foundation/VXState.h"
#include "platform/foundation/Observable.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A synchronous state machine with named states and transitions keyed by event name. Events are
// raised by number (VXState::eventID, resolved once) or by name; an event the current state does
// not know is ignored. The initial state's entry action does not run when the machine is made.
//
// Events run to completion: an event raised by an action while a transition runs is queued and
// handled once the machine has entered the transition's next state, so a nested "stop" can never
// be overwritten by the outer transition.
class VXStateMachine : public platform::Observable {
public:
    explicit VXStateMachine(const std::shared_ptr<VXState>& initialState);

    // Observable: a change notice on every set (key "currentState").
    VXState* currentState() const { return currentState_; }
    const std::set<std::shared_ptr<VXState>>& states() const { return states_; }
    const std::set<std::string>& eventNames() const { return eventNames_; }
    const VXDependencies& dependencies() const { return dependencies_; }

    // Allocates nothing and takes no lock, unless an action raises an event of its own.
    void handleEvent(VXEventID event);
    void handleEventWithName(std::string_view eventName);
    // True when some state of this machine knows the event.
    bool answersEvent(std::string_view eventName) const;

    // Every event name any machine has installed in this process; a machine that receives one
    // its own states do not know ignores it.
    static std::set<std::string> installedEventNames();

private:
    void setCurrentState(VXState* state);

    VXState* currentState_;
    std::set<std::shared_ptr<VXState>> states_;
    std::set<std::string> eventNames_;
    VXDependencies dependencies_;
    bool inTransition_ = false;
    std::deque<VXEventID> pendingEvents_;
};
