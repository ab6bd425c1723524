#pragma once

#include "VXKit/foundation/VXPoint.h"
#include "app/engine/SPActivation.h"
#include "app/engine/SPActivityKind.h"
#include "app/engine/SPDragTypeSetting.h"
#include "app/engine/SPDwellDetector.h"
#include "app/engine/SPMouseMonitoring.h"
#include "app/engine/SPMouseTapState.h"
#include "app/engine/SPPrefsKeys.h"
#include "platform/events/EventTap.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/TimerHandle.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {
class RunLoopObserver;
class RunLoopSource;
class Timer;
}  // namespace platform

class SPMouseMonitoringDelegate;
class SPMouseTapEngine;

// The click engine's view of the user's input: an active session event tap on the main run loop
// that sees every mouse, key-down, modifier, scroll, tablet and gesture event before any
// application. It numbers mouse events, retypes the user's moves while a drag is pressed and adds
// the drag's flags, detects moves out of the move circle and rests within the dwell circle, and
// reports to the dwell machine (its delegate) and to the engine. Main thread, except the drag
// type and flags, which the clicker also sets from its queue.
//
// The callback only takes notes: the one dwell timer, reused from dwell to dwell, is brought in
// line with the dwell at the end of the run-loop pass (a scheduled observer), and so is the
// active application of the rest. Moves that push the dwell back do not touch the timer, which
// re-arms itself for the exact deadline when it fires early. When a dwell is due is the dwell
// detector's to say (SPDwellDetector): the tap hands it every move, start and wake with its time.
//
// Observers hear "active", "dwellTime", "dwellRadius", "moveRadius", "dragType" and "dragFlags".
class SPMouseTap : public platform::Observable,
                   public SPActivation,
                   public SPMouseMonitoring,
                   public SPMouseTapState,
                   public SPDragTypeSetting {
public:
    static constexpr double kBounceInterval = 0.4;
    // Every button, move and drag, key presses, modifier changes, scrolls and the pen's
    // proximity (not key releases or tablet points).
    static constexpr platform::EventMask kEventMask = platform::eventMaskOf(
        platform::kEventLeftMouseDown, platform::kEventLeftMouseUp, platform::kEventRightMouseDown,
        platform::kEventRightMouseUp, platform::kEventMouseMoved, platform::kEventLeftMouseDragged,
        platform::kEventRightMouseDragged, platform::kEventKeyDown, platform::kEventFlagsChanged,
        platform::kEventScrollWheel, platform::kEventTabletProximity, platform::kEventOtherMouseDown,
        platform::kEventOtherMouseUp, platform::kEventOtherMouseDragged);
    // Trackpad gestures, asked for only where the system reports touches.
    static constexpr platform::EventMask kGestureEventMask = platform::eventMaskOf(platform::kEventGesture);
    // Presses are numbered from here on, 16-bit and wrapping from 32767 to -32768.
    static constexpr int16_t kFirstEventNumber = 32766;
    // Button numbers 0 to 31 have a slot each; every other number shares one more.
    static constexpr std::size_t kNumberedButtonSlots = 32;
    static constexpr std::size_t kButtonSlotCount = kNumberedButtonSlots + 1;

    // `engine` is not owned and may be null (reports then go nowhere). Reads the setting
    // "SuppressExternalModifiers" once.
    explicit SPMouseTap(SPMouseTapEngine* engine);
    ~SPMouseTap() override;

    // SPActivation: creating and removing the event tap.
    void start() override;
    void stop() override;
    bool isActive() const override;
    void setActive(bool active) override;
    void enableTap(bool enabled);

    // SPMouseMonitoring.
    void startDwellDetect() override;
    void stopDwellDetect() override;
    void startMoveDetectWithLocation(const VXPoint& location) override;
    void startMoveDetect() override;
    void stopMoveDetect() override;
    SPMouseMonitoringDelegate* delegate() const override { return delegate_; }
    void setDelegate(SPMouseMonitoringDelegate* delegate) override { delegate_ = delegate; }
    double dwellTime() const override { return detector_.dwellTime(); }
    void setDwellTime(double seconds) override;
    double dwellRadius() const override { return detector_.dwellRadius(); }
    void setDwellRadius(double points) override;
    double moveRadius() const override { return moveRadius_; }
    void setMoveRadius(double points) override;

    // SPDragTypeSetting.
    uint32_t dragType() const override { return dragType_.load(std::memory_order_relaxed); }
    void setDragType(uint32_t type) override;
    uint64_t dragFlags() const override { return dragFlags_.load(std::memory_order_relaxed); }
    void setDragFlags(uint64_t flags) override;

    // Tells the delegate and the engine that the pointer left the move circle.
    void mouseDidMove();
    // The dwell timer's action: a dwell, an ignored one, or a wake before the dwell is due.
    void mouseDidDwell();
    // The bounce timer's action: pressed modifiers stop counting as a possible quick tap.
    void bounceTime();
    // (Re)starts the bounce interval from a modifier press at `pressTime`.
    void startBounceTimer(platform::TimePoint pressTime);
    // The engine took the user's release of these modifier keys out of the stream: the
    // applications saw the keys go down and not up. They are told the keys came up (one marked
    // flags change) as soon as the drag flags no longer carry them, at once when they do not now,
    // and as the tap goes away. Main thread.
    void oweRelease(uint64_t flags);

    // The event callback. Allocates nothing, takes no lock and logs nothing on a moved event, the
    // first move out of the move circle too.
    platform::EventRef handleEvent(platform::EventTapProxy proxy, platform::EventType type,
                                   const platform::EventRef& event);

    // SPMouseTapState: what the selections, click events and the click decision read.
    double dwelledTime() const override;
    bool tabletProximity() const override { return detector_.tabletProximity(); }
    uint64_t initialFingers() const override { return initialFingers_; }
    uint64_t minFingers() const override { return minFingers_; }
    uint64_t maxFingers() const override { return maxFingers_; }
    platform::ProcessID initialActivePid() const override;
    bool activitySinceRest(SPActivityKind kind) const override { return activitySinceRest_[kind]; }
    uint64_t lastMovePid() const override { return lastMovePid_; }

private:
    bool handleMouseEvent(platform::Event& event, platform::EventType type);
    bool handleButtonEvent(platform::Event& event, platform::EventType type, bool own, bool swallow);
    void handleMovedEvent(platform::Event& event, bool own);
    bool handleKeyDown(const platform::Event& event);
    bool handleFlagsChanged(uint64_t& workingFlags, platform::TimePoint time);
    void handleTabletProximity(const platform::Event& event);
    void handleGesture(const platform::Event& event);
    // Releases the modifiers applications were shown and the program no longer applies (the drag
    // flags lost them, or the tap goes away), unless the user holds the key now: through the
    // callback's proxy when there is one, else where no tap sees it.
    void releaseModifiersNotApplied(uint64_t stillApplied, const platform::EventTapProxy* proxy);
    // A move left the dwell circle: the rest starts again there.
    void dwellCircleRecentred();
    void noteActivity(SPActivityKind kind);
    // The rest began now: its application is resolved at the end of the pass, or when asked.
    void restBegan();
    // Asks for endOfPass; the first time, makes the observer that runs it.
    void followAtEndOfPass();
    void endOfPass();
    // The timer armed for the dwell's deadline (not earlier), or disarmed without a dwell.
    void alignDwellTimer();
    void armDwellTimer(platform::TimePoint fireDate);

    SPMouseTapEngine* engine_;
    SPMouseMonitoringDelegate* delegate_ = nullptr;
    bool suppressExternalModifiers_;

    std::shared_ptr<platform::EventTap> port_;
    std::shared_ptr<platform::RunLoopSource> source_;

    uint64_t lastMovePid_ = 0;
    bool buttonsClear_ = true;
    int16_t eventNumber_ = kFirstEventNumber;
    std::array<int16_t, kButtonSlotCount> eventNumberForButton_{};
    platform::Point lastMoveLocation_;

    // When the dwell is due; moves push it back without touching the timer, which re-arms
    // itself when it fires early. The pen's proximity is kept there too.
    SPDwellDetector detector_;
    // The one dwell timer, and whether and for when it is armed.
    platform::TimerHandle timer_;
    bool timerArmed_ = false;
    platform::TimePoint timerFireDate_ = 0;
    std::shared_ptr<platform::RunLoopObserver> passEnd_;

    double moveRadius_ = 9.0;
    bool enableMoveDetect_ = false;
    platform::Point moveCenter_;

    std::atomic<uint32_t> dragType_{0};
    std::atomic<uint64_t> dragFlags_{0};
    // The drag flags last added to an event that passed on, and the modifiers whose user's
    // release the engine took: what applications may believe held because of the program.
    uint64_t appliedDragFlags_ = 0;
    uint64_t owedReleases_ = 0;

    uint64_t initialFingers_ = 0;
    uint64_t minFingers_ = 0;
    uint64_t maxFingers_ = 0;
    mutable platform::ProcessID initialActivePid_ = 0;
    mutable bool activePidPending_ = false;
    std::array<bool, SPActivityKindCount> activitySinceRest_{};

    uint64_t previousModifiers_ = 0;
    uint64_t waitingModifiers_ = 0;
    platform::TimerHandle bounceTimer_;
    platform::TimePoint bounceDeadline_ = 0;
};
