#pragma once

#include "platform/foundation/time/TimerHandle.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace platform {
class Timer;
}

// A spinning progress indicator drawn as `numFins` fins round the centre of the view: the fin at
// `position` is opaque and each following one, counter-clockwise, fainter by 1 / `numFins`. While
// it turns, a 0.05 s timer steps `position` on, so that the brightest fin goes round clockwise.
// The timer runs in the common modes (also while menus and controls track the mouse) and only
// while the view is in a window; `animating` (what the user of the view asked for) survives a
// move between windows. Main thread only.
class VXSpinningProgressIndicator : public platform::View {
public:
    static constexpr double kFrameInterval = 0.05;
    static constexpr int32_t kDefaultFins = 12;

    explicit VXSpinningProgressIndicator(platform::Rect frame = {});

    int32_t position() const { return position_; }
    void setPosition(int32_t position) { position_ = position; }
    int32_t numFins() const { return numFins_; }
    void setNumFins(int32_t fins) { numFins_ = fins; }
    bool isAnimating() const { return animating_; }
    const std::shared_ptr<platform::Timer>& timer() const { return timer_.timer(); }
    platform::Color color() const { return color_; }
    void setColor(platform::Color color) { color_ = color; }

    void viewDidMoveToWindow() override;
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
    // The timer's step: the next fin becomes the brightest.
    void updateFrame();
    // Shows the view and starts it turning (nothing when it turns already).
    void startAnimation();
    // Stops it and hides the view.
    void stopAnimation();
    // The timer itself: started only in a window, stopped with a redraw.
    void actuallyStartAnimation();
    void actuallyStopAnimation();

private:
    int32_t position_ = 0;
    int32_t numFins_ = kDefaultFins;
    bool animating_ = false;
    platform::TimerHandle timer_;
    platform::Color color_ = platform::Color::black();
};
