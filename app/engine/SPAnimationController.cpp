#include "app/engine/SPAnimationController.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPPrefs.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

double clampedAlpha(double alpha) { return std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0); }

// The frames a dwell time makes; NaN, negative and absurd times give a countdown that ends at
// once or runs long, never a count that wraps.
uint64_t framesForDwell(double dwell) {
    double frames = std::floor(dwell / SPAnimationController::kFramePeriod + 1e-9);
    if (!(frames > 0)) return 0;
    return static_cast<uint64_t>(std::min(frames, 1e12));
}

}  // namespace

SPAnimationController::SPAnimationController()
    : window_(platform::Rect(0, 0, 10, 10)), animView_(std::make_shared<SPAnimationView>()) {
    window_.setBackgroundColor(platform::Color::clear());
    window_.setOpaque(false);
    window_.setHasShadow(false);
    window_.setLevel(platform::windowLevelForKeyNumber(13));  // the screen-saver level
    window_.setIgnoresMouseEvents(true);
    window_.setContentView(animView_);
    animView_->setDrawPassEnded([this] { drawPassEnded(); });
    follower_ = platform::RunLoopObserver::makeScheduled([this] { followReportedMoves(); });
    platform::RunLoop::main().addObserver(follower_, platform::RunLoopMode::Common);
    renderFrames();
    observation_ = SPObservePrefsKeys(
        {SPPrefsKey::AnimationOn, SPPrefsKey::AnimationColor, SPPrefsKey::AnimationSize, SPPrefsKey::DwellTimeSeconds},
        [this] {
            if (animationOn()) {
                platform::dispatch::afterMain(0.1, [self = self_.weak()] {
                    if (SPAnimationController* controller = self.get()) controller->renderFrames();
                });
            } else {
                stopFlashAnimation();
                stopCountdownAnimation();
            }
        });
}

SPAnimationController::~SPAnimationController() {
    observation_.invalidate();
    follower_->invalidate();
    animView_->setDrawPassEnded(nullptr);
}

void SPAnimationController::positionWindow() {
    platform::assertMainThread();
    moveToPointer();
    animView_->setNeedsDisplay();
}

void SPAnimationController::moveToPointer() {
    flipHeight_ = VXFlipHeight();
    const platform::Point flipped = VXCurrentFlippedPointerLocation();
    moveOnto({flipped.x, flipHeight_ - flipped.y});
}

void SPAnimationController::moveOnto(platform::Point p) {
    const platform::Point origin{p.x - boxSide_ / 2, p.y - boxSide_ / 2};
    if (window_.frame().origin != origin) window_.setFrameOrigin(origin);
}

void SPAnimationController::pointerDidMove(platform::Point location) {
    if (!shown_) return;
    reportedPointer_ = location;
    if (pointerMoved_) return;  // asked for already
    pointerMoved_ = true;
    follower_->schedule();
}

// The end of a run-loop pass in which the tap reported moves: one move of the window, onto the
// last, and no redraw (what the overlay shows has not changed). The screens are those of the last
// read of the pointer (the overlay's showing, a frame): reading them again would allocate.
void SPAnimationController::followReportedMoves() {
    if (!pointerMoved_ || !shown_) return;
    pointerMoved_ = false;
    // The pop-up menu's override puts the pointer elsewhere than its events say.
    if (VXPointerOverrideIsActive()) return moveToPointer();
    moveOnto({reportedPointer_.x, flipHeight_ - reportedPointer_.y});
}

void SPAnimationController::registerDrawBlockForKey(std::string_view key, SPAnimationView::DrawBlock block) {
    platform::assertMainThread();
    if (!animView_->registerBlock(key, std::move(block))) return;
    stopPending_ = false;
    if (!shown_) show();
    updateFrameTimer();
}

void SPAnimationController::show() {
    if (window_.frame().size != platform::Size{boxSide_, boxSide_}) window_.setContentSize({boxSide_, boxSide_});
    moveToPointer();
    window_.orderFront();
    pointerMoved_ = false;
    shown_ = true;
}

void SPAnimationController::unregisterDrawBlockForKey(std::string_view key) {
    platform::assertMainThread();
    animView_->unregisterBlock(key);
    // Not inside a draw pass: the timer and the window are dealt with once it has ended.
    if (animView_->isDrawing()) stopPending_ = true;
    else stopIfIdle();
}

void SPAnimationController::drawPassEnded() {
    if (!stopPending_) return;
    stopPending_ = false;
    stopIfIdle();
}

void SPAnimationController::stopIfIdle() {
    updateFrameTimer();
    if (animView_->hasBlocks() || !shown_) return;
    shown_ = false;
    window_.orderOut();
}

bool SPAnimationController::isAnimating() const {
    platform::assertMainThread();
    return animView_->hasBlock("main") || animView_->hasBlock("countdown");
}

void SPAnimationController::updateFrameTimer() {
    if (isAnimating() == timerRunning_) return;
    timerRunning_ = !timerRunning_;
    if (!timerRunning_) {
        timer_->disarm();
        return;
    }
    if (timer_ && timer_->isValid()) {
        timer_->setFireDate(platform::Clock::current().now() + kFramePeriod);
        return;
    }
    timer_ = platform::Timer::make(kFramePeriod, true, [this](platform::Timer&) { frameTick(); });
    platform::RunLoop::main().addTimer(timer_.timer(), platform::RunLoopMode::Common);
}

// Re-centres the window and draws the next frame at once, in the timer's own pass.
void SPAnimationController::frameTick() {
    moveToPointer();
    window_.display();
}

bool SPAnimationController::isDrawingKey(std::string_view key) const { return animView_->hasBlock(key); }

void SPAnimationController::updateParams() {
    platform::assertMainThread();
    float size = platform::UserDefaults::standard().floatForKey(SPPrefsKeyName(SPPrefsKey::AnimationSize));
    size = std::isnan(size) ? 0.1f : std::clamp(size, 0.1f, 1.0f);
    boxSide_ = 2 * std::floor(double(size) * 160);
    speed_ = downSpeed_ = double(size) * 10;
}

platform::Color SPAnimationController::haloColor() const {
    platform::assertMainThread();
    return SPPrefs::colorValue(SPPrefsKey::AnimationColor);
}

platform::Color SPAnimationController::haloColorWithAlpha(double alpha) const {
    platform::assertMainThread();
    return haloColor().withAlpha(clampedAlpha(alpha));
}

void SPAnimationController::renderFrames() {
    platform::assertMainThread();
    updateParams();
    haloColor_ = haloColor();
    const int side = static_cast<int>(boxSide_);
    frames_.emplace(side, speed_, downSpeed_, haloColor_);
    if (animationOn()) painter_.paint(side, speed_, downSpeed_, haloColor_);
    // The dwell time as the engine gives it to the tap's timer, so that the ring ends with it.
    countdownFrames_ = framesForDwell(SPPrefs::numberValue(SPPrefsKey::DwellTimeSeconds));

    // A shown overlay takes the new size at once.
    if (shown_ && window_.frame().size != platform::Size{boxSide_, boxSide_}) {
        window_.setContentSize({boxSide_, boxSide_});
        positionWindow();
    }
}

void SPAnimationController::doFlashAnimationForClickType(int32_t clickType) {
    platform::assertMainThread();
    if (!animationOn()) return;
    switch (clickType) {
        case 1: return startFlash(Flash::click);
        case 2: return startFlash(Flash::doubleClick);
        case 3: return startFlash(Flash::mouseDown);
        case 4: return startFlash(Flash::mouseUp);
        case 6: return startFlash(Flash::tripleClick);
        default: return;
    }
}

void SPAnimationController::startFlash(Flash kind) {
    pos_ = 0;
    currentFlash_ = kind;
    registerDrawBlockForKey("main",
                            [this](platform::Graphics& g, const platform::Rect& bounds) { drawMain(g, bounds); });
}

void SPAnimationController::stopFlashAnimation() {
    platform::assertMainThread();
    unregisterDrawBlockForKey("main");
    throb_ = false;
    currentFlash_.reset();
    platform::NotificationCenter::defaultCenter().post(kAnimationStoppedNotification, this);
}

// One frame a redraw. The kind, not the frame list, says what plays: a re-render during a drag
// replaces the lists, and the disc must stay.
void SPAnimationController::drawMain(platform::Graphics& g, const platform::Rect& bounds) {
    if (!currentFlash_ || !frames_) return stopFlashAnimation();
    SPFlashFrames& frames = *frames_;
    const Flash flash = *currentFlash_;
    const size_t count = frames.count(flash);
    auto draw = [&](Flash list, size_t index) {
        g.drawBitmap(frames.frame(list, index), bounds, 1, platform::CompositeOperation::sourceOver);
    };
    if (pos_ < count) {
        draw(flash, pos_++);
    } else if (flash == Flash::mouseDown && count > 0) {
        if (throb_) {
            const size_t throbFrames = frames.count(Flash::throb);
            if (pos_ >= count + throbFrames) pos_ = count;
            draw(Flash::throb, pos_ - count);
            if (++pos_ >= count + throbFrames) pos_ = count;
        } else {
            draw(flash, count - 1);
        }
    } else {
        stopFlashAnimation();
    }
}

void SPAnimationController::doCountdownAnimation() {
    platform::assertMainThread();
    if (!countdownAnimationOn()) return;
    resetCountdown();
    registerDrawBlockForKey("countdown",
                            [this](platform::Graphics& g, const platform::Rect& bounds) { drawCountdown(g, bounds); });
}

void SPAnimationController::resetCountdown() {
    platform::assertMainThread();
    countdownStart_ = platform::Clock::current().now();
    countdownHide_ = false;
}

void SPAnimationController::hideCountdownAnimation() { countdownHide_ = true; }

void SPAnimationController::stopCountdownAnimation() { unregisterDrawBlockForKey("countdown"); }

// A ring shrinking from S / 2.5 towards the centre while it becomes more opaque; the frame is
// the time since the start in frame periods, so the ring ends when the dwell does. A hidden ring
// ends by its time too: a rest that ended without a dwell (a click by hand) would keep it, and the
// frame timer, going for ever.
void SPAnimationController::drawCountdown(platform::Graphics& g, const platform::Rect& bounds) {
    const double elapsed = platform::Clock::current().now() - countdownStart_;
    const double frame = std::floor(std::max(0.0, elapsed) / kFramePeriod + 1e-9);
    const double k = double(countdownFrames_);
    if (frame >= k) return stopCountdownAnimation();
    if (countdownHide_) return;
    const double radius = (boxSide_ / 2.5) * (k - frame) / k;
    // The first frames have a negative alpha: they show nothing.
    const double alpha = std::max(0.0, 0.9 * (frame - 3) / k);
    if (alpha == 0) return;
    const platform::Point centre{bounds.midX(), bounds.midY()};
    g.drawRadialGradient(
        platform::Gradient(haloColor_.withAlpha(clampedAlpha(alpha)), haloColor_.withAlpha(clampedAlpha(alpha / 2))),
        centre, radius, centre, 1.1 * radius + 2);
}
