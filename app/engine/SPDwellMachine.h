#pragma once

#include "VXKit/VXMessageTarget.h"
#include "VXKit/VXStateMachine.h"
#include "app/engine/SPActivation.h"
#include "app/engine/SPClickControl.h"
#include "app/engine/SPMouseMonitoring.h"
#include "app/engine/SPMouseMonitoringDelegate.h"
#include "platform/foundation/Observable.h"

#include <atomic>
#include <memory>
#include <string_view>

// Turns the mouse tap's reports into clicks: Off, MoveDetect, DwellDetect and ButtonDown, on the
// kit's state machine. It knows its collaborators only through their interfaces and does not own
// them: the engine that builds it owns the tap and the click machine and outlives it.
//
// Every event can be raised by name (handleEvent) or by the method of the same name. Observers
// of "active" hear every state change.
class SPDwellMachine : public platform::Observable, public SPMouseMonitoringDelegate {
public:
    SPDwellMachine(SPActivation* tap, SPMouseMonitoring* monitor, SPClickControl* clickController);
    ~SPDwellMachine() override;

    VXStateMachine& stateMachine() const { return *stateMachine_; }
    bool isActive() const;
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
    void start() { handleEvent("start"); }
    void stop() { handleEvent("stop"); }
    void performNow() { handleEvent("performNow"); }
    void performInstant() { handleEvent("performInstant"); }
    void performSilent() { handleEvent("performSilent"); }
    void mouseDidMove() override { handleEvent("mouseDidMove"); }
    void mouseButtonWasPressed() override { handleEvent("mouseButtonWasPressed"); }
    void mouseButtonWasReleased() override { handleEvent("mouseButtonWasReleased"); }
    void mouseDidDwell() override { handleEvent("mouseDidDwell"); }
    void mouseDidDwellIgnore() override { handleEvent("mouseDidDwellIgnore"); }

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    void setUpStateMachine();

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
};
