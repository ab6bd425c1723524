#pragma once

#include "platform/ui/ScreenList.h"

#include <mutex>

namespace platform::sim {

// The session's displays. It starts with one 1440 × 900 screen; the first screen carries the
// menu bar.
class SimScreens final : public ScreenList {
public:
    static constexpr double kMenuBarHeight = 22;

    SimScreens();
    // Replaces the displays by screens of these frames (screen coordinates).
    void setFrames(const std::vector<Rect>& frames);
    std::vector<Screen> screens() const override;

private:
    mutable std::mutex mutex_;
    std::vector<Screen> screens_;
};

}  // namespace platform::sim
