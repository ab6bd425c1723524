#include "app/engine/SPMouseTap.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "app/engine/SPMouseMonitoringDelegate.h"
#include "app/engine/SPMouseTapEngine.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/events/Input.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/Thread.h"

#include <stdexcept>
#include <string>

namespace {

using platform::EventType;

// Reports sent nowhere, for a tap made without an engine.
class SPNoEngine final : public SPMouseTapEngine {
public:
    bool mouseEventDuringOverride(platform::Event&, EventType, const VXPoint&) override { return false; }
    bool escKeyPressed() override { return false; }
    bool modifierButtonDown(uint64_t) override { return false; }
    bool modifierButtonPressed(uint64_t) override { return false; }
    bool modifierButtonUp(uint64_t) override { return false; }
    void draggingSameButtonDown() override {}
    void draggingOtherButtonDown() override {}
    void userPerformedManualClick() override {}
    void incrementStillpressCount() override {}
    void moveDetected() override {}
    void restDetected() override {}
    void dwellDetected() override {}
    void activityDetectedSinceRest(SPActivityKind) override {}
    void activityDetected(SPActivityKind) override {}
    void resetCountdown() override {}
    void tapCreationFailed() override {}
};

SPMouseTapEngine& noEngine() {
    static SPNoEngine engine;
    return engine;
}

// What "SuppressExternalModifiers" keeps out of the events other processes post.
constexpr uint64_t kExternalModifierMask = platform::kEventFlagMaskShortcutModifiers;
// The modifier bits of flags-changed events, handled from shift up to fn.
constexpr uint64_t kFirstModifierBit = platform::kEventFlagMaskShift;
constexpr uint64_t kLastModifierBit = platform::kEventFlagMaskSecondaryFn;
// The modifier bits of flags-changed events an application follows.
constexpr uint64_t kModifierBits = platform::kEventFlagMaskShortcutModifiers | platform::kEventFlagMaskSecondaryFn;

bool isMoveType(EventType t) {
    return t == platform::kEventMouseMoved || t == platform::kEventLeftMouseDragged ||
           t == platform::kEventRightMouseDragged || t == platform::kEventOtherMouseDragged;
}
bool isDraggedType(EventType t) { return isMoveType(t) && t != platform::kEventMouseMoved; }
bool isPressType(EventType t) {
    return t == platform::kEventLeftMouseDown || t == platform::kEventRightMouseDown ||
           t == platform::kEventOtherMouseDown;
}
bool isReleaseType(EventType t) {
    return t == platform::kEventLeftMouseUp || t == platform::kEventRightMouseUp || t == platform::kEventOtherMouseUp;
}
bool isMouseType(EventType t) { return isMoveType(t) || isPressType(t) || isReleaseType(t); }

int16_t wrapped(int16_t number, int delta) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(number) + delta));
}

// The button slot of a button number: 0 to 31 as they are, everything else (negative numbers
// too, which any process may post) shares the last slot.
std::size_t buttonSlot(int64_t button) {
    constexpr auto numbered = static_cast<int64_t>(SPMouseTap::kNumberedButtonSlots);
    return button >= 0 && button < numbered ? static_cast<std::size_t>(button) : SPMouseTap::kNumberedButtonSlots;
}

}  // namespace

SPMouseTap::SPMouseTap(SPMouseTapEngine* engine)
    : engine_(engine ? engine : &noEngine()),
      suppressExternalModifiers_(
          platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPExtraPrefsKey::SuppressExternalModifiers))) {
    // The registered values until the engine sets its parameters.
    detector_.setDwellTime(SPPrefsKeyRowOf(SPPrefsKey::DwellTimeSeconds).registered.number);
    detector_.setDwellRadius(SPPrefsKeyRowOf(SPPrefsKey::DwellDistancePixels).registered.number);
}

SPMouseTap::~SPMouseTap() {
    stop();
    stopDwellDetect();
    if (passEnd_) passEnd_->invalidate();
}

// --- Starting and stopping -------------------------------------------------------------------

void SPMouseTap::start() {
    if (isActive()) return;
    buttonsClear_ = true;
    lastMoveLocation_ = {};
    detector_.reset();
    eventNumber_ = kFirstEventNumber;
    // Keys already held when the tap starts (the shortcut that switched clicking on) are held,
    // not pressed: their release must not count as a quick tap.
    previousModifiers_ = VXCurrentModifierFlags();
    waitingModifiers_ = 0;
    eventNumberForButton_.fill(0);

    // Made before the first event, so that the callback never makes it.
    followAtEndOfPass();
    willChangeValueForKey("active");
    const platform::EventMask mask = kEventMask | (SPTouchTrackingIsAvailable() ? kGestureEventMask : 0);
    port_ =
        platform::EventTap::create(platform::EventTapLocation::Session, platform::EventTapPlacement::HeadInsert,
                                   platform::EventTapOptions::Default, mask,
                                   [this](platform::EventTapProxy proxy, EventType type,
                                          const platform::EventRef& event) { return handleEvent(proxy, type, event); });
    if (port_) {
        source_ = port_->runLoopSource();
        if (source_) {
            platform::RunLoop::main().addSource(source_, platform::RunLoopMode::Common);
        } else {
            port_->invalidate();
            port_ = nullptr;
        }
    }
    didChangeValueForKey("active");
    // Without a tap clicking cannot work; the engine must not go on as if it did.
    if (!port_) engine_->tapCreationFailed();
}

void SPMouseTap::stop() {
    if (!isActive()) return;
    // Nothing will pass the tap any more: what it added to the stream comes up now.
    releaseModifiersNotApplied(0, nullptr);
    willChangeValueForKey("active");
    platform::RunLoop::main().removeSource(source_, platform::RunLoopMode::Common);
    port_->invalidate();
    port_ = nullptr;
    source_ = nullptr;
    stopMoveDetect();
    stopDwellDetect();
    alignDwellTimer();  // at once: nothing of the tap waits for a pass
    didChangeValueForKey("active");
}

bool SPMouseTap::isActive() const { return port_ && source_; }

void SPMouseTap::setActive(bool active) { active ? start() : stop(); }

void SPMouseTap::enableTap(bool enabled) {
    if (port_) port_->setEnabled(enabled);
}

// --- Properties ------------------------------------------------------------------------------

void SPMouseTap::setDwellTime(double seconds) {
    willChangeValueForKey("dwellTime");
    detector_.setDwellTime(seconds);
    didChangeValueForKey("dwellTime");
}

void SPMouseTap::setDwellRadius(double points) {
    willChangeValueForKey("dwellRadius");
    detector_.setDwellRadius(points);
    didChangeValueForKey("dwellRadius");
}

void SPMouseTap::setMoveRadius(double points) { setValueForKey("moveRadius", moveRadius_, points); }

void SPMouseTap::setDragType(uint32_t type) {
    if (type != 0 && type != platform::kEventLeftMouseDragged && type != platform::kEventRightMouseDragged)
        throw std::invalid_argument("bad drag type: " + std::to_string(type));
    willChangeValueForKey("dragType");
    dragType_.store(type, std::memory_order_relaxed);
    didChangeValueForKey("dragType");
}

void SPMouseTap::setDragFlags(uint64_t flags) {
    willChangeValueForKey("dragFlags");
    dragFlags_.store(flags, std::memory_order_relaxed);
    didChangeValueForKey("dragFlags");
    // A modifier the program stops applying comes up at once, not with the next event: the next
    // event may never pass (the tap goes, or the user only types). The callback releases what a
    // change from another thread dropped.
    if (isActive() && platform::Thread::isMainThread()) releaseModifiersNotApplied(flags, nullptr);
}

void SPMouseTap::oweRelease(uint64_t flags) {
    platform::assertMainThread();
    owedReleases_ |= flags;
    releaseModifiersNotApplied(dragFlags(), nullptr);
}

// --- Move and dwell detection ----------------------------------------------------------------

void SPMouseTap::startMoveDetectWithLocation(const VXPoint& location) {
    // A dwell timer left from before (a click performed at once) must not fire in move detection.
    stopDwellDetect();
    moveCenter_ = location.point();
    enableMoveDetect_ = true;
}

void SPMouseTap::startMoveDetect() { startMoveDetectWithLocation(VXPoint::currentFlippedMouseLocation()); }

void SPMouseTap::stopMoveDetect() { enableMoveDetect_ = false; }

void SPMouseTap::mouseDidMove() {
    if (delegate_) delegate_->mouseDidMove();
    engine_->moveDetected();
}

void SPMouseTap::startDwellDetect() {
    engine_->restDetected();
    // The dwell's active application is the one of the moment the dwell begins, also when no
    // later move re-centres the circle (a single jump of the pointer, then a rest).
    restBegan();
    detector_.startDwellDetect(platform::Clock::current().now());
    followAtEndOfPass();
}

void SPMouseTap::stopDwellDetect() {
    detector_.stopDwellDetect();
    if (timerArmed_) followAtEndOfPass();
}

void SPMouseTap::restBegan() {
    if (activePidPending_) return;  // asked for already
    activePidPending_ = true;
    followAtEndOfPass();
}

platform::ProcessID SPMouseTap::initialActivePid() const {
    if (activePidPending_) {
        initialActivePid_ = platform::Workspace::shared().menuBarOwningApplicationPid();
        activePidPending_ = false;
    }
    return initialActivePid_;
}

void SPMouseTap::followAtEndOfPass() {
    if (!passEnd_) {
        passEnd_ = platform::RunLoopObserver::makeScheduled([this] { endOfPass(); });
        platform::RunLoop::main().addObserver(passEnd_, platform::RunLoopMode::Common);
    }
    passEnd_->schedule();
}

void SPMouseTap::endOfPass() {
    alignDwellTimer();
    initialActivePid();
}

void SPMouseTap::alignDwellTimer() {
    if (!detector_.isDwellDetecting()) {
        if (timerArmed_) timer_->disarm();
        timerArmed_ = false;
        return;
    }
    // A later deadline is left to the timer, which re-arms itself when it fires early.
    if (!timerArmed_ || detector_.deadline() < timerFireDate_) armDwellTimer(detector_.deadline());
}

void SPMouseTap::armDwellTimer(platform::TimePoint fireDate) {
    timerArmed_ = true;
    timerFireDate_ = fireDate;
    // Common modes: the dwell goes on while a menu tracks.
    timer_.startAt(fireDate, platform::RunLoopMode::Common, [this](platform::Timer& timer) {
        timer.disarm();  // kept for the next dwell
        mouseDidDwell();
    });
}

void SPMouseTap::mouseDidDwell() {
    using Kind = SPDwellDetector::Verdict::Kind;
    timerArmed_ = false;
    const SPDwellDetector::Verdict verdict = detector_.timerFired(platform::Clock::current().now());
    if (verdict.kind == Kind::none) return;
    // Moves pushed the dwell back while the timer waited.
    if (verdict.kind == Kind::rearm) {
        armDwellTimer(verdict.time);
        return;
    }
    engine_->dwellDetected();
    if (!delegate_) return;
    verdict.kind == Kind::dwellIgnore ? delegate_->mouseDidDwellIgnore() : delegate_->mouseDidDwell();
}

double SPMouseTap::dwelledTime() const { return detector_.dwelledTime(platform::Clock::current().now()); }

void SPMouseTap::dwellCircleRecentred() {
    restBegan();
    activitySinceRest_.fill(false);
    engine_->resetCountdown();
}

// --- Modifier bounce -------------------------------------------------------------------------

void SPMouseTap::startBounceTimer(platform::TimePoint pressTime) {
    bounceDeadline_ = pressTime + kBounceInterval;
    // Common modes, so that a hold during a menu or an alert is not taken for a tap; the release
    // also checks the time itself.
    bounceTimer_.startAt(bounceDeadline_, platform::RunLoopMode::Common, [this](platform::Timer&) { bounceTime(); });
}

void SPMouseTap::bounceTime() {
    waitingModifiers_ = 0;
    bounceTimer_.reset();
}

// --- The event callback ----------------------------------------------------------------------

platform::EventRef SPMouseTap::handleEvent(platform::EventTapProxy proxy, EventType type,
                                           const platform::EventRef& eventRef) {
    platform::Event& event = *eventRef;
    uint64_t working = event.flags();
    if (suppressExternalModifiers_) working &= ~kExternalModifierMask;
    bool swallow = false;

    if (isMouseType(type)) {
        swallow = handleMouseEvent(event, type);
    } else if (type == platform::kEventKeyDown) {
        swallow = handleKeyDown(event);
    } else if (type == platform::kEventFlagsChanged) {
        swallow = handleFlagsChanged(working, event.timestamp());
    } else if (type == platform::kEventScrollWheel) {
        noteActivity(SPActivityScroll);
    } else if (type == platform::kEventTabletProximity) {
        handleTabletProximity(event);
    } else if (type == platform::kEventGesture) {
        handleGesture(event);
    } else if (type == platform::kEventTapDisabledByTimeout) {
        enableTap(true);
        // A finger's lift may have passed while the tap was off.
        SPResetTouchTracking();
    }

    const uint64_t drag = dragFlags();
    if (type != platform::kEventKeyDown) event.setFlags(working | drag);
    // Compared with what applications were last shown, so that flags dropped between events
    // (a change from the clicker's queue) are released too.
    releaseModifiersNotApplied(drag, &proxy);
    if (!swallow && type != platform::kEventKeyDown) appliedDragFlags_ = drag;
    // An event that passes tells the applications its modifiers: those it lacks are up for them.
    if (!swallow && type == platform::kEventFlagsChanged) owedReleases_ &= event.flags();
    return swallow ? nullptr : eventRef;
}

void SPMouseTap::releaseModifiersNotApplied(uint64_t stillApplied, const platform::EventTapProxy* proxy) {
    const uint64_t candidates = (appliedDragFlags_ | owedReleases_) & ~stillApplied;
    if (candidates == 0) return;  // every event but a rare few: no lock, nothing made
    appliedDragFlags_ &= stillApplied;
    owedReleases_ &= stillApplied;
    // A key the user holds again comes up by the user's own release.
    const uint64_t physical = VXCurrentModifierFlags();
    const uint64_t dropped = candidates & ~physical;
    if (dropped == 0) return;
    platform::EventRef release = platform::Event::make(nullptr);
    release->setType(platform::kEventFlagsChanged);
    release->setFlags((physical | stillApplied) & ~dropped);
    // The release shows the modifiers still applied as held: they are owed a release in turn (no
    // tap sees this event pass to note them).
    appliedDragFlags_ |= stillApplied & kModifierBits;
    if (proxy) {
        release->setIntegerValueField(platform::kEventSourceUserData, static_cast<int64_t>(VXOwnEventMarker()));
        platform::postEventFromTap(*proxy, release);
    } else {
        VXPostOwnEvent(platform::EventTapLocation::AnnotatedSession, release);
    }
}

bool SPMouseTap::handleMouseEvent(platform::Event& event, EventType type) {
    const bool own = VXIsOwnEvent(event);
    bool swallow = false;
    const platform::Point location = event.location();
    if (VXPointerOverrideIsActive()) swallow = engine_->mouseEventDuringOverride(event, type, VXPoint(location));
    const platform::Point previousMove = lastMoveLocation_;

    if (isMoveType(type)) {
        handleMovedEvent(event, own);
    } else {
        swallow = handleButtonEvent(event, type, own, swallow);
        if (own) return swallow;
    }

    const bool clear =
        isReleaseType(type) || type == platform::kEventMouseMoved || (isDraggedType(type) && location == previousMove);
    if (clear != buttonsClear_) {
        buttonsClear_ = clear;
        if (delegate_) clear ? delegate_->mouseButtonWasReleased() : delegate_->mouseButtonWasPressed();
    }
    return swallow;
}

void SPMouseTap::handleMovedEvent(platform::Event& event, bool own) {
    const platform::Point location = event.location();
    event.setIntegerValueField(platform::kMouseEventNumber, eventNumber_);
    lastMoveLocation_ = location;
    engine_->pointerMoved(location);
    lastMovePid_ = static_cast<uint64_t>(event.integerValueField(platform::kEventSourceUnixProcessID));

    const uint32_t drag = dragType();
    if (!own && drag != 0) {
        event.setType(drag);
        event.setIntegerValueField(platform::kMouseEventClickState, 1);
        event.setDoubleValueField(platform::kMouseEventPressure, 1.0);
    }

    if (detector_.mouseMoved(location, event.timestamp())) dwellCircleRecentred();

    if (!own && enableMoveDetect_ && !VXPointIsWithinDistance(location, moveCenter_, moveRadius_)) {
        enableMoveDetect_ = false;
        initialFingers_ = minFingers_ = maxFingers_ = SPCurrentFingerCount();
        noteActivity(SPActivityMoved);
        mouseDidMove();
    }
}

bool SPMouseTap::handleButtonEvent(platform::Event& event, EventType type, bool own, bool swallow) {
    moveCenter_ = event.location();
    const std::size_t b = buttonSlot(event.integerValueField(platform::kMouseEventButtonNumber));
    const bool press = isPressType(type);
    const int16_t remembered = eventNumberForButton_[b];
    if (press) {
        eventNumber_ = wrapped(eventNumber_, +1);
        eventNumberForButton_[b] = eventNumber_;
    }
    event.setIntegerValueField(platform::kMouseEventNumber, eventNumberForButton_[b]);
    if (press) waitingModifiers_ = 0;

    if (own) {
        if (!press && !swallow) engine_->incrementStillpressCount();
        return swallow;
    }
    if (!press) {
        engine_->userPerformedManualClick();
        return swallow;
    }
    noteActivity(SPActivityButton);
    const uint32_t drag = dragType();
    if (drag == 0) return swallow;
    const bool draggingButton = (type == platform::kEventLeftMouseDown && drag == platform::kEventLeftMouseDragged) ||
                                (type == platform::kEventRightMouseDown && drag == platform::kEventRightMouseDragged);
    if (!draggingButton) {
        engine_->draggingOtherButtonDown();
        return swallow;
    }
    eventNumber_ = wrapped(eventNumber_, -1);
    eventNumberForButton_[b] = remembered;
    engine_->draggingSameButtonDown();
    return true;
}

bool SPMouseTap::handleKeyDown(const platform::Event& event) {
    waitingModifiers_ = 0;
    if (event.integerValueField(platform::kKeyboardEventKeycode) == platform::kKeyCodeEscape)
        return engine_->escKeyPressed();
    noteActivity(SPActivityKey);
    return false;
}

bool SPMouseTap::handleFlagsChanged(uint64_t& workingFlags, platform::TimePoint time) {
    const uint64_t previous = previousModifiers_;
    uint64_t changed = 0;
    uint64_t swallowed = 0;
    for (uint64_t bit = kFirstModifierBit; bit <= kLastModifierBit; bit <<= 1) {
        if (((workingFlags ^ previous) & bit) == 0) continue;
        changed |= bit;
        bool swallowBit;
        if (workingFlags & bit) {
            swallowBit = engine_->modifierButtonDown(bit);
            startBounceTimer(time);
            waitingModifiers_ |= bit;
        } else {
            // Decided from the event's time as well, so that a late timer cannot make a hold a tap.
            const bool quickTap = (waitingModifiers_ & bit) && time < bounceDeadline_;
            swallowBit = quickTap ? engine_->modifierButtonPressed(bit) : engine_->modifierButtonUp(bit);
        }
        if (swallowBit) swallowed |= bit;
    }
    previousModifiers_ = workingFlags;
    if (changed == 0 || swallowed == 0) return false;
    if (swallowed == changed) return true;
    // Some changes are wanted and some are not: pass the event without the unwanted ones.
    workingFlags = (workingFlags & ~swallowed) | (previous & swallowed);
    return false;
}

void SPMouseTap::handleTabletProximity(const platform::Event& event) {
    const bool entering = event.integerValueField(platform::kTabletProximityEventEnterProximity) != 0;
    if (!entering && detector_.tabletProximity()) noteActivity(SPActivityPenLeft);
    detector_.setTabletProximity(entering);
}

void SPMouseTap::handleGesture(const platform::Event& event) {
    SPTrackTouchesInEventRef(&event);
    const uint64_t fingers = SPCurrentFingerCount();
    if (fingers >= 2) noteActivity(SPActivityGesture);
    if (fingers > maxFingers_) maxFingers_ = fingers;
    if (fingers < minFingers_) minFingers_ = fingers;
}

void SPMouseTap::noteActivity(SPActivityKind kind) {
    if (!activitySinceRest_[kind]) {
        activitySinceRest_[kind] = true;
        engine_->activityDetectedSinceRest(kind);
    }
    if (kind == SPActivityKey || kind == SPActivityButton) engine_->activityDetected(kind);
}
