#include "app/engine/SPAnimationController.h"

#include "VXKit/VXPoint.h"
#include "app/engine/SPColorArchive.h"
#include "app/engine/SPObservePrefs.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kClickFrames = 10, kRepeatFrames = 5, kClickHaloFrames = 8;
constexpr size_t kMouseDownFrames = 4, kThrobFrames = 8, kMouseUpFrames = 7, kMouseUpDrawn = 5;
constexpr double kThrobSteps[kThrobFrames] = {2, 1, 0, -1, -2, -1, 0, 1};

// The frames a dwell time makes; NaN, negative and absurd times give a countdown that ends at
// once or runs long, never a count that wraps.
uint64_t framesForDwell(double dwell) {
    double frames = std::floor(dwell / SPAnimationController::kFramePeriod + 1e-9);
    if (!(frames > 0)) return 0;
    return static_cast<uint64_t>(std::min(frames, 1e12));
}

}  // namespace

SPAnimationController::SPAnimationController()
    : window_(platform::Rect(0, 0, 10, 10)),
      animView_(std::make_shared<SPAnimationView>()),
      self_(std::make_shared<SPAnimationController*>(this)) {
    window_.setBackgroundColor(platform::Color::clear());
    window_.setOpaque(false);
    window_.setHasShadow(false);
    window_.setLevel(platform::windowLevelForKeyNumber(13));  // the screen-saver level
    window_.setIgnoresMouseEvents(true);
    window_.setContentView(animView_);
    animView_->setDrawPassEnded([this] { drawPassEnded(); });
    renderFrames();
    observation_ = SPObservePrefsKeys(
        {SPPrefsKey::AnimationOn, SPPrefsKey::AnimationColor, SPPrefsKey::AnimationSize,
         SPPrefsKey::DwellTimeSeconds},
        [this] {
            if (animationOn()) {
                std::weak_ptr<SPAnimationController*> weak = self_;
                platform::dispatch::afterMain(0.1, [weak] {
                    if (auto self = weak.lock()) (*self)->renderFrames();
                });
            } else {
                stopFlashAnimation();
                stopCountdownAnimation();
            }
        });
}

SPAnimationController::~SPAnimationController() {
    observation_.invalidate();
    if (timer_) timer_->invalidate();
    animView_->setDrawPassEnded(nullptr);
}

void SPAnimationController::positionWindow() {
    platform::Point p = VXPoint::currentUnflippedMouseLocation().point();
    window_.setFrameOrigin({p.x - boxSide_ / 2, p.y - boxSide_ / 2});
    animView_->setNeedsDisplay();
}

void SPAnimationController::registerDrawBlockForKey(std::string_view key,
                                                    SPAnimationView::DrawBlock block) {
    if (!animView_->registerBlock(key, std::move(block))) return;
    stopPending_ = false;
    if (timer_) return;
    window_.setContentSize({boxSide_, boxSide_});
    positionWindow();
    window_.orderFront();
    timer_ = platform::Timer::make(kFramePeriod, true, [this](platform::Timer&) { positionWindow(); });
    platform::RunLoop::main().addTimer(timer_, platform::RunLoopMode::Common);
}

void SPAnimationController::unregisterDrawBlockForKey(std::string_view key) {
    animView_->unregisterBlock(key);
    if (animView_->hasBlocks()) return;
    // Not inside a draw pass: the window and timer are torn down once it has ended.
    if (animView_->isDrawing()) stopPending_ = true;
    else stopIfIdle();
}

void SPAnimationController::drawPassEnded() {
    if (!stopPending_) return;
    stopPending_ = false;
    stopIfIdle();
}

void SPAnimationController::stopIfIdle() {
    if (animView_->hasBlocks()) return;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    window_.orderOut();
}

bool SPAnimationController::isDrawingKey(std::string_view key) const { return animView_->hasBlock(key); }

bool SPAnimationController::animationOn() const {
    return platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::AnimationOn));
}

bool SPAnimationController::countdownAnimationOn() const {
    return animationOn() && platform::UserDefaults::standard().boolForKey(
                                SPPrefsKeyName(SPPrefsKey::AnimationCountdownOn));
}

void SPAnimationController::updateParams() {
    float size =
        platform::UserDefaults::standard().floatForKey(SPPrefsKeyName(SPPrefsKey::AnimationSize));
    size = std::isnan(size) ? 0.1f : std::clamp(size, 0.1f, 1.0f);
    boxSide_ = 2 * std::floor(double(size) * 160);
    speed_ = downSpeed_ = double(size) * 10;
}

platform::Color SPAnimationController::haloColor() const {
    auto data =
        platform::UserDefaults::standard().dataForKey(SPPrefsKeyName(SPPrefsKey::AnimationColor));
    auto color = data ? SPColorArchive::decode(*data) : std::nullopt;
    return color.value_or(kDefaultHaloColor);
}

platform::Color SPAnimationController::haloColorWithAlpha(double alpha) const {
    return haloColor().withAlpha(std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0));
}

std::vector<platform::Bitmap> SPAnimationController::blankFrames(size_t count) const {
    const int side = static_cast<int>(boxSide_);
    return std::vector<platform::Bitmap>(count, platform::Bitmap(side, side));
}

void SPAnimationController::drawHalo(platform::Bitmap& frame, double innerRadius, double outerRadius,
                                     double innerAlpha, double outerAlpha) const {
    platform::Graphics g(frame);
    const platform::Point centre{boxSide_ / 2, boxSide_ / 2};
    g.drawRadialGradient(platform::Gradient(haloColorWithAlpha(innerAlpha), haloColorWithAlpha(outerAlpha)),
                         centre, std::max(0.0, innerRadius), centre, std::max(0.0, outerRadius));
}

// A disc growing by `speed` a frame while it fades, over eight frames from `offset` on.
void SPAnimationController::renderClickAnimation(std::vector<platform::Bitmap>& frames, size_t offset) const {
    for (size_t i = 0; i < kClickHaloFrames && offset + i < frames.size(); ++i) {
        const double n = double(kClickHaloFrames - i);
        drawHalo(frames[offset + i], 0, double(i + 1) * speed_, 0.1 * n, 0.125 * n);
    }
}

void SPAnimationController::renderFrames() {
    updateParams();
    clickFrames_ = blankFrames(kClickFrames);
    renderClickAnimation(clickFrames_, 0);
    doubleClickFrames_ = clickFrames_;
    for (auto& frame : blankFrames(kRepeatFrames)) doubleClickFrames_.push_back(std::move(frame));
    renderClickAnimation(doubleClickFrames_, kRepeatFrames);
    tripleClickFrames_ = doubleClickFrames_;
    for (auto& frame : blankFrames(kRepeatFrames)) tripleClickFrames_.push_back(std::move(frame));
    renderClickAnimation(tripleClickFrames_, 2 * kRepeatFrames);

    mouseDownFrames_ = blankFrames(kMouseDownFrames);
    for (size_t i = 0; i < kMouseDownFrames; ++i)
        drawHalo(mouseDownFrames_[i], 0, double(i + 1) * downSpeed_, 0.8, 0.2);
    throbFrames_ = blankFrames(kThrobFrames);
    for (size_t i = 0; i < kThrobFrames; ++i)
        drawHalo(throbFrames_[i], 0, 0.6 * kThrobSteps[i] + 5 * downSpeed_ - 2.5, 0.8, 0.2);
    mouseUpFrames_ = blankFrames(kMouseUpFrames);
    for (size_t i = 0; i < kMouseUpDrawn; ++i) {
        const double fade = 1 - double(i) / kMouseUpDrawn;
        drawHalo(mouseUpFrames_[i], 0, 5 * downSpeed_ + 0.5 * downSpeed_ * double(i), 0.8 * fade, 0.2 * fade);
    }
    countdownFrames_ = framesForDwell(platform::UserDefaults::standard().floatForKey(
        SPPrefsKeyName(SPPrefsKey::DwellTimeSeconds)));

    // A shown overlay takes the new size at once.
    if (timer_ && window_.frame().size != platform::Size{boxSide_, boxSide_}) {
        window_.setContentSize({boxSide_, boxSide_});
        positionWindow();
    }
}

const std::vector<platform::Bitmap>& SPAnimationController::framesOf(Flash kind) const {
    static const std::vector<platform::Bitmap> none;
    switch (kind) {
        case Flash::click: return clickFrames_;
        case Flash::doubleClick: return doubleClickFrames_;
        case Flash::tripleClick: return tripleClickFrames_;
        case Flash::mouseDown: return mouseDownFrames_;
        case Flash::mouseUp: return mouseUpFrames_;
        case Flash::none: break;
    }
    return none;
}

void SPAnimationController::doFlashAnimationForClickType(int32_t clickType) {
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
    registerDrawBlockForKey("main", [this](platform::Graphics& g, const platform::Rect& bounds) {
        drawMain(g, bounds);
    });
}

void SPAnimationController::stopFlashAnimation() {
    unregisterDrawBlockForKey("main");
    throb_ = false;
    currentFlash_ = Flash::none;
    platform::NotificationCenter::defaultCenter().post(kAnimationStoppedNotification, this);
}

// One frame a redraw. The kind, not the frame list, says what plays: a re-render during a drag
// replaces the lists, and the disc must stay.
void SPAnimationController::drawMain(platform::Graphics& g, const platform::Rect& bounds) {
    const std::vector<platform::Bitmap>& frames = framesOf(currentFlash_);
    if (pos_ < frames.size()) {
        g.drawBitmap(frames[pos_++], bounds, 1, platform::CompositeOperation::sourceOver);
    } else if (currentFlash_ == Flash::mouseDown && !frames.empty()) {
        if (throb_) {
            const size_t first = frames.size();
            if (pos_ >= first + kThrobFrames) pos_ = first;
            g.drawBitmap(throbFrames_[pos_ - first], bounds, 1, platform::CompositeOperation::sourceOver);
            if (++pos_ >= first + kThrobFrames) pos_ = first;
        } else {
            g.drawBitmap(frames.back(), bounds, 1, platform::CompositeOperation::sourceOver);
        }
    } else {
        stopFlashAnimation();
    }
}

void SPAnimationController::doCountdownAnimation() {
    if (!countdownAnimationOn()) return;
    resetCountdown();
    registerDrawBlockForKey("countdown", [this](platform::Graphics& g, const platform::Rect& bounds) {
        drawCountdown(g, bounds);
    });
}

void SPAnimationController::resetCountdown() {
    countdownStart_ = platform::Clock::current().now();
    countdownHide_ = false;
}

void SPAnimationController::hideCountdownAnimation() { countdownHide_ = true; }

void SPAnimationController::stopCountdownAnimation() { unregisterDrawBlockForKey("countdown"); }

// A ring shrinking from S / 2.5 towards the centre while it becomes more opaque; the frame is
// the time since the start in frame periods, so the ring ends when the dwell does.
void SPAnimationController::drawCountdown(platform::Graphics& g, const platform::Rect& bounds) {
    if (countdownHide_) return;
    const double elapsed = platform::Clock::current().now() - countdownStart_;
    const double frame = std::floor(std::max(0.0, elapsed) / kFramePeriod + 1e-9);
    const double k = double(countdownFrames_);
    if (frame >= k) return stopCountdownAnimation();
    const double radius = (boxSide_ / 2.5) * (k - frame) / k;
    // The first frames have a negative alpha: they show nothing.
    const double alpha = std::max(0.0, 0.9 * (frame - 3) / k);
    if (alpha == 0) return;
    const platform::Point centre{bounds.midX(), bounds.midY()};
    g.drawRadialGradient(platform::Gradient(haloColorWithAlpha(alpha), haloColorWithAlpha(alpha / 2)),
                         centre, radius, centre, 1.1 * radius + 2);
}
