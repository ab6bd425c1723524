#include "platform/sim/SimScreenReadback.h"

#include "platform/sim/SimScreens.h"

#include <cmath>
#include <cstring>

namespace platform::sim {

SimScreenReadback::SimScreenReadback(const SimScreens& screens) : screens_(screens) {}

void SimScreenReadback::paint(std::size_t display, const Bitmap& picture) {
    MutexLock lock(mutex_);
    pictures_.insert_or_assign(display, picture);
}

void SimScreenReadback::setReadable(std::size_t display, bool readable) {
    MutexLock lock(mutex_);
    if (readable) {
        unreadable_.erase(display);
    } else {
        unreadable_.insert(display);
    }
}

std::optional<std::vector<uint8_t>> SimScreenReadback::readPixels(std::size_t display, int x, int y, int width,
                                                                  int height) const {
    const std::vector<Screen> screens = screens_.screens();
    if (display >= screens.size() || width < 0 || height < 0) return std::nullopt;
    const auto displayWidth = static_cast<long>(std::floor(screens[display].frame.width()));
    const auto displayHeight = static_cast<long>(std::floor(screens[display].frame.height()));
    std::vector<uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);

    MutexLock lock(mutex_);
    if (unreadable_.count(display)) return std::nullopt;
    auto found = pictures_.find(display);
    if (found == pictures_.end()) return pixels;
    const Bitmap& picture = found->second;
    // Only the part of the rectangle that lies on both the display and the picture is copied.
    for (int row = 0; row < height; ++row) {
        const long fromBottom = long(y) + row;
        const long fromTop = displayHeight - 1 - fromBottom;
        if (fromBottom < 0 || fromTop < 0 || fromTop >= picture.height()) continue;
        for (int column = 0; column < width; ++column) {
            const long px = long(x) + column;
            if (px < 0 || px >= displayWidth || px >= picture.width()) continue;
            const PremultipliedPixel p = picture.pixel(int(px), int(fromTop));
            uint8_t* out = &pixels[(std::size_t(row) * std::size_t(width) + std::size_t(column)) * 4];
            out[0] = p.blue, out[1] = p.green, out[2] = p.red, out[3] = p.alpha;
        }
    }
    return pixels;
}

}  // namespace platform::sim
