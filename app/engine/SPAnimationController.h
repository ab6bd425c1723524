#pragma once

#include "VXKit/VXBlockObserver.h"

#include "app/engine/SPAnimationView.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class Timer;
}

// Feedback at the pointer, in one small click-through window re-centred on the pointer every
// 0.02 s (a timer in the common modes, so it runs while menus track): a halo that flashes when a
// click is made, a disc while a drag is pressed (pulsing while the drag is held), a ring that
// counts the dwell down, and whatever the symbol controller draws. Clients draw through named
// blocks; the window shows while at least one is registered.
//
// The flashes are rendered ahead into frame lists (S × S bitmaps) whenever "AnimationOn",
// "AnimationColor", "AnimationSize" or "DwellTimeSeconds" changes, and advance one frame per
// redraw. The countdown ring is drawn on the fly from the time elapsed since it started, so it
// ends when the dwell ends however late the redraws come, and costs no memory whatever the
// dwell time. Main thread.
class SPAnimationController {
public:
    static constexpr double kFramePeriod = 0.02;
    static constexpr const char* kAnimationStoppedNotification =
        "SPAnimWindowControllerAnimationStoppedNotification";
    // The halo colour when "AnimationColor" holds no colour of the stored form.
    static constexpr platform::Color kDefaultHaloColor{0.7411, 0, 0.7411, 1};

    SPAnimationController();
    ~SPAnimationController();
    SPAnimationController(const SPAnimationController&) = delete;
    SPAnimationController& operator=(const SPAnimationController&) = delete;

    // Centres the window on the pointer and marks the view for redrawing.
    void positionWindow();
    // A second registration under a key that has a block is ignored.
    void registerDrawBlockForKey(std::string_view key, SPAnimationView::DrawBlock block);
    // When no block is left, the timer stops and the window is ordered out (after the draw pass
    // when called from a block).
    void unregisterDrawBlockForKey(std::string_view key);
    bool isDrawingKey(std::string_view key) const;

    bool animationOn() const;
    bool countdownAnimationOn() const;
    // S and the speeds from "AnimationSize" (clamped to 0.1…1, NaN as 0.1).
    void updateParams();
    void renderFrames();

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

private:
    enum class Flash { none, click, doubleClick, tripleClick, mouseDown, mouseUp };

    const std::vector<platform::Bitmap>& framesOf(Flash kind) const;
    void startFlash(Flash kind);
    void drawMain(platform::Graphics& g, const platform::Rect& bounds);
    void drawCountdown(platform::Graphics& g, const platform::Rect& bounds);
    void drawPassEnded();
    void stopIfIdle();
    std::vector<platform::Bitmap> blankFrames(size_t count) const;
    void drawHalo(platform::Bitmap& frame, double innerRadius, double outerRadius, double innerAlpha,
                  double outerAlpha) const;
    void renderClickAnimation(std::vector<platform::Bitmap>& frames, size_t offset) const;

    platform::Window window_;
    std::shared_ptr<SPAnimationView> animView_;
    std::shared_ptr<platform::Timer> timer_;

    double boxSide_ = 0;
    double speed_ = 0;
    double downSpeed_ = 0;
    std::vector<platform::Bitmap> clickFrames_, doubleClickFrames_, tripleClickFrames_,
        mouseDownFrames_, throbFrames_, mouseUpFrames_;
    uint64_t countdownFrames_ = 0;

    Flash currentFlash_ = Flash::none;
    size_t pos_ = 0;
    bool throb_ = false;
    platform::TimePoint countdownStart_ = 0;
    bool countdownHide_ = false;
    bool stopPending_ = false;

    VXBlockObserver observation_;
    // Lets a delayed re-render find out that the controller is gone.
    std::shared_ptr<SPAnimationController*> self_;
};
