#include "platform/sim/SimScreens.h"

#include <algorithm>

namespace platform::sim {

SimScreens::SimScreens() { setFrames({kStartFrame}); }

void SimScreens::setFrames(const std::vector<Rect>& frames) {
    std::vector<Screen> screens;
    for (const Rect& frame : frames) {
        Rect visible = frame;
        if (screens.empty()) visible.size.height -= kMenuBarHeight;
        screens.push_back(Screen{frame, visible});
    }
    MutexLock lock(mutex_);
    screens_ = std::move(screens);
}

void SimScreens::setVisibleFrame(std::size_t screen, Rect visible) {
    MutexLock lock(mutex_);
    if (screen >= screens_.size()) return;
    const Rect& frame = screens_[screen].frame;
    const double minX = std::max(visible.minX(), frame.minX()), maxX = std::min(visible.maxX(), frame.maxX());
    const double minY = std::max(visible.minY(), frame.minY()), maxY = std::min(visible.maxY(), frame.maxY());
    screens_[screen].visibleFrame = Rect(minX, minY, std::max(0.0, maxX - minX), std::max(0.0, maxY - minY));
}

std::vector<Screen> SimScreens::screens() const {
    MutexLock lock(mutex_);
    return screens_;
}

}  // namespace platform::sim
