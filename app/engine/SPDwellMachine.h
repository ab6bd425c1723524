#pragma once

#include "VXKit/foundation/VXMessageTarget.h"
#include "VXKit/foundation/VXStateMachine.h"
#include "app/engine/SPActivation.h"
#include "app/engine/SPClickControl.h"
#include "app/engine/SPMouseMonitoring.h"
#include "app/engine/SPMouseMonitoringDelegate.h"
#include "platform/foundation/Observable.h"

#include <array>
#include <atomic>
#include <memory>
#include <string_view>

// Turns the mouse tap's reports into clicks: Off, MoveDetect, DwellDetect and ButtonDown, on the
// kit's state machine. It knows its collaborators only through their interfaces and does not own
// them: the engine that builds it owns the tap and the click machine and outlives it.
//
// Every event can be raised by name (handleEvent) or by the method of the same name, which raises
// it by number. Observers of "active" hear every state change.
class SPDwellMachine : public platform::Observable, public SPMouseMonitoringDelegate {
public:
    // The machine's states and the events it answers, by number; their names (the system's own,
    // which observers, scripts and logs see) are spelled once, in kStateNames and kEventNames.
    enum class State { off, moveDetect, dwellDetect, buttonDown };
    enum class Event {
        start,
        stop,
        performNow,
        performInstant,
        performSilent,
        mouseDidMove,
        mouseButtonWasPressed,
        mouseButtonWasReleased,
        mouseDidDwell,
        mouseDidDwellIgnore,
    };
    static constexpr std::array<std::string_view, 4> kStateNames = {"Off", "MoveDetect", "DwellDetect", "ButtonDown"};
    static constexpr std::array<std::string_view, 10> kEventNames = {"start",
                                                                     "stop",
                                                                     "performNow",
                                                                     "performInstant",
                                                                     "performSilent",
                                                                     "mouseDidMove",
                                                                     "mouseButtonWasPressed",
                                                                     "mouseButtonWasReleased",
                                                                     "mouseDidDwell",
                                                                     "mouseDidDwellIgnore"};
    static constexpr std::string_view name(State state) { return kStateNames[static_cast<size_t>(state)]; }
    static constexpr std::string_view name(Event event) { return kEventNames[static_cast<size_t>(event)]; }

    SPDwellMachine(SPActivation* tap, SPMouseMonitoring* monitor, SPClickControl* clickController);
    ~SPDwellMachine() override;

    VXStateMachine& stateMachine() const { return *stateMachine_; }
    bool isActive() const;
    // Whether the machine is in `state` now.
    bool isIn(State state) const;
    // YES raises "start", NO "stop".
    void setActive(bool active);

    SPClickControl* clickController() const { return clickController_.load(); }
    void setClickController(SPClickControl* controller) { clickController_.store(controller); }
    SPActivation* tap() const { return tap_.load(); }
    void setTap(SPActivation* tap) { tap_.store(tap); }
    SPMouseMonitoring* monitor() const { return monitor_.load(); }
    void setMonitor(SPMouseMonitoring* monitor) { monitor_.store(monitor); }

    // The event names are the messages the machine answers; an unknown one changes nothing.
    void handleEvent(std::string_view eventName) { stateMachine_->handleEventWithName(eventName); }
    // The same events by number, as the tap raises them: nothing is looked up by name.
    void start() { raise(Event::start); }
    void stop() { raise(Event::stop); }
    void performNow() { raise(Event::performNow); }
    void performInstant() { raise(Event::performInstant); }
    void performSilent() { raise(Event::performSilent); }
    void mouseDidMove() override { raise(Event::mouseDidMove); }
    void mouseButtonWasPressed() override { raise(Event::mouseButtonWasPressed); }
    void mouseButtonWasReleased() override { raise(Event::mouseButtonWasReleased); }
    void mouseDidDwell() override { raise(Event::mouseDidDwell); }
    void mouseDidDwellIgnore() override { raise(Event::mouseDidDwellIgnore); }

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    // The actions the states and transitions send, by the names of the collaborators' messages.
    struct Action {
        static constexpr const char* tapStart = "start";
        static constexpr const char* tapStop = "stop";
        static constexpr const char* startMoveDetect = "startMoveDetect";
        static constexpr const char* stopMoveDetect = "stopMoveDetect";
        static constexpr const char* startDwellDetect = "startDwellDetect";
        static constexpr const char* stopDwellDetect = "stopDwellDetect";
        static constexpr const char* performNextAction = "performNextAction";
        static constexpr const char* reallyPerformNextAction = "reallyPerformNextAction";
    };

    void setUpStateMachine();
    void raise(Event event) { stateMachine_->handleEvent(eventIDs_[static_cast<size_t>(event)]); }

    std::atomic<SPClickControl*> clickController_;
    std::atomic<SPActivation*> tap_;
    std::atomic<SPMouseMonitoring*> monitor_;
    // The actions of the states and transitions, sent to whichever collaborator is set when the
    // action runs.
    VXMessageTable tapTarget_{"tap"};
    VXMessageTable monitorTarget_{"monitor"};
    VXMessageTable clickTarget_{"clickController"};
    std::shared_ptr<VXState> offState_;
    std::unique_ptr<VXStateMachine> stateMachine_;
    // The numbers of kEventNames, resolved once.
    std::array<VXEventID, kEventNames.size()> eventIDs_{};
};
