#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ScreenReadback.h"

#include <map>
#include <set>

namespace platform::sim {

class SimScreens;

// The displays' framebuffers. Until the window server's picture is wired in, a display shows
// what a test paints on it; a display never painted reads as zero bytes.
class SimScreenReadback final : public ScreenReadback {
public:
    explicit SimScreenReadback(const SimScreens& screens);

    // What the display shows from now on: the picture laid over the display from its top-left
    // corner, one pixel a point; what the picture does not cover reads as zero bytes.
    void paint(std::size_t display, const Bitmap& picture);
    // A display whose framebuffer cannot be read (no graphics context can be made for it).
    void setReadable(std::size_t display, bool readable);

    std::optional<std::vector<uint8_t>> readPixels(std::size_t display, int x, int y, int width,
                                                   int height) const override;

private:
    const SimScreens& screens_;
    mutable Mutex mutex_;
    std::map<std::size_t, Bitmap> pictures_ GUARDED_BY(mutex_);
    std::set<std::size_t> unreadable_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
