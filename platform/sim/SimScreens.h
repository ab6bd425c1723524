#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/ui/ScreenList.h"

#include <cstddef>

namespace platform::sim {

// The session's displays. It starts with one 1440 × 900 screen; the first screen carries the
// menu bar.
class SimScreens final : public ScreenList {
public:
    static constexpr double kMenuBarHeight = 22;
    static constexpr Rect kStartFrame{0, 0, 1440, 900};

    SimScreens();
    // Replaces the displays by screens of these frames (screen coordinates).
    void setFrames(const std::vector<Rect>& frames);
    // A dock takes room from a screen: its visible frame becomes `visible`, cut to the screen's
    // frame. Nothing for a screen that does not exist.
    void setVisibleFrame(std::size_t screen, Rect visible);
    std::vector<Screen> screens() const override;

private:
    mutable Mutex mutex_;
    std::vector<Screen> screens_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
