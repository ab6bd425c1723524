#include "platform/sim/SimScreens.h"

namespace platform::sim {

SimScreens::SimScreens() { setFrames({Rect(0, 0, 1440, 900)}); }

void SimScreens::setFrames(const std::vector<Rect>& frames) {
    std::vector<Screen> screens;
    for (const Rect& frame : frames) {
        Rect visible = frame;
        if (screens.empty()) visible.size.height -= kMenuBarHeight;
        screens.push_back(Screen{frame, visible});
    }
    std::lock_guard lock(mutex_);
    screens_ = std::move(screens);
}

std::vector<Screen> SimScreens::screens() const {
    std::lock_guard lock(mutex_);
    return screens_;
}

}  // namespace platform::sim
