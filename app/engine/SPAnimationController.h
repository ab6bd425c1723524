#pragma once

#include "VXKit/foundation/VXBlockObserver.h"

#include "app/engine/SPAnimationView.h"
#include "app/engine/SPFlashFrames.h"
#include "app/engine/SPFlashFramesPainter.h"
#include "app/engine/SPObservedBool.h"
#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/TimerHandle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {
class RunLoopObserver;
class Timer;
}  // namespace platform

// Feedback at the pointer, in one small click-through window that follows the pointer: a halo
// that flashes when a click is made, a disc while a drag is pressed (pulsing while the drag is
// held), a ring that counts the dwell down, and whatever the symbol controller draws. Clients
// draw through named blocks; the window shows while at least one is registered.
//
// While something moves (a flash, the drag's disc, the countdown) a 0.02 s timer in the common
// modes (so it runs while menus track) re-centres the window and redraws it. A still overlay (a
// symbol or a badge alone) has no timer: it follows the moves the mouse tap reports, once at the
// end of each run-loop pass that saw one (a scheduled observer), and is redrawn only when what it
// shows changes, so a pointer at rest costs no wake-up at all. The frame timer and the observer
// are made once and reused, and the draw blocks sit in the view's fixed slots, so showing and
// hiding allocate nothing of their own.
//
// The flashes come from frame lists (SPFlashFrames) made anew whenever "AnimationOn",
// "AnimationColor", "AnimationSize" or "DwellTimeSeconds" changes, drawn whole on a worker and
// taken in on the main thread, so that a flash draws no frame while it plays (a frame played
// before its set has come is drawn then); a flash advances one frame per redraw. The countdown ring is drawn on the
// fly from the time elapsed since it started, so it ends when the dwell ends however late the
// redraws come, and costs no memory whatever the dwell time. Main thread.
class SPAnimationController {
public:
    static constexpr double kFramePeriod = 0.02;
    static constexpr const char* kAnimationStoppedNotification = "SPAnimWindowControllerAnimationStoppedNotification";
    // The halo colour when "AnimationColor" holds no colour of the stored form: the registered one.
    static constexpr platform::Color kDefaultHaloColor = SPPrefsKeyRowOf(SPPrefsKey::AnimationColor).registered.colour;

    SPAnimationController();
    ~SPAnimationController();
    SPAnimationController(const SPAnimationController&) = delete;
    SPAnimationController& operator=(const SPAnimationController&) = delete;

    // Centres the window on the pointer and marks the view for redrawing.
    void positionWindow();
    // The pointer moved to `location` (the move's, y down; the mouse tap reports every move): a
    // shown overlay follows it at the end of the run-loop pass. Only notes it (no lock, no
    // allocation), so the tap's callback stays cheap; the follow asks the desktop nothing either.
    void pointerDidMove(platform::Point location);
    // A second registration under a key that has a block is ignored.
    void registerDrawBlockForKey(std::string_view key, SPAnimationView::DrawBlock block);
    // When no block is left, the timer stops and the window is ordered out (after the draw pass
    // when called from a block).
    void unregisterDrawBlockForKey(std::string_view key);
    bool isDrawingKey(std::string_view key) const;

    // "AnimationOn", and "AnimationCountdownOn" with it (followed, not read per call).
    bool animationOn() const { return animationOn_.value(); }
    bool countdownAnimationOn() const { return animationOn() && countdownOn_.value(); }
    // S and the speeds from "AnimationSize" (clamped to 0.1…1, NaN as 0.1).
    void updateParams();
    // New frame lists for the size, speeds and colour now, drawn on a worker while animations are
    // on.
    void renderFrames();
    // The frame lists in use.
    const SPFlashFrames& flashFrames() const { return *frames_; }

    // Flashes: click type 1 click, 2 double, 3 drag press (the disc stays), 4 drag release,
    // 6 triple; others play nothing. Nothing while "AnimationOn" is off.
    void doFlashAnimationForClickType(int32_t clickType);
    void stopFlashAnimation();
    bool throb() const { return throb_; }
    void setThrob(bool throb) { throb_ = throb; }

    // Countdown: started (when animations and the countdown are on), restarted from its first
    // frame and shown again (the mouse tap, when it re-centres the dwell circle), hidden,
    // stopped.
    void doCountdownAnimation();
    void resetCountdown();
    void hideCountdownAnimation();
    void stopCountdownAnimation();

    platform::Color haloColor() const;
    platform::Color haloColorWithAlpha(double alpha) const;

    platform::Window& window() { return window_; }
    SPAnimationView& animView() { return *animView_; }
    double boxSide() const { return boxSide_; }
    // The number of countdown frames of kFramePeriod the dwell time makes.
    uint64_t countdownFrameCount() const { return countdownFrames_; }
    // Something changes from one redraw to the next, so the frame timer runs.
    bool isAnimating() const;

private:
    using Flash = SPFlashFrames::Animation;

    void startFlash(Flash kind);
    void drawMain(platform::Graphics& g, const platform::Rect& bounds);
    void drawCountdown(platform::Graphics& g, const platform::Rect& bounds);
    void drawPassEnded();
    void show();
    void stopIfIdle();
    // Starts the frame timer while something animates and stops it when nothing does.
    void updateFrameTimer();
    void frameTick();
    // Moves the window onto the pointer (read from the desktop) or onto a point of screen space
    // (y up); draws nothing.
    void moveToPointer();
    void moveOnto(platform::Point p);
    void followReportedMoves();

    // First: the handlers of the settings below read them.
    SPObservedBool animationOn_{SPPrefsKey::AnimationOn};
    SPObservedBool countdownOn_{SPPrefsKey::AnimationCountdownOn};

    platform::Window window_;
    std::shared_ptr<SPAnimationView> animView_;
    platform::TimerHandle timer_;
    bool timerRunning_ = false;
    std::shared_ptr<platform::RunLoopObserver> follower_;
    bool shown_ = false;
    bool pointerMoved_ = false;
    platform::Point reportedPointer_;  // the last move's location, y down
    double flipHeight_ = 0;            // the primary screen's height when the pointer was last read

    double boxSide_ = 0;
    double speed_ = 0;
    double downSpeed_ = 0;
    platform::Color haloColor_ = kDefaultHaloColor;
    std::optional<SPFlashFrames> frames_;
    SPFlashFramesPainter painter_{[this](SPFlashFrames&& drawn) { frames_.emplace(std::move(drawn)); }};
    uint64_t countdownFrames_ = 0;

    std::optional<Flash> currentFlash_;
    size_t pos_ = 0;
    bool throb_ = false;
    platform::TimePoint countdownStart_ = 0;
    bool countdownHide_ = false;
    bool stopPending_ = false;

    VXBlockObserver observation_;
    // Lets a delayed re-render find out that the controller is gone.
    platform::WeakSelf<SPAnimationController> self_{this};
};
