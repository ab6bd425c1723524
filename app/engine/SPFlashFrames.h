#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The frames of the click flashes for one overlay side, halo speed and colour: for each animation
// a list of S × S frames, each the halos it shows drawn over a transparent square. Making a set
// draws nothing. The overlay has every frame drawn at once on a worker (`drawAll`, by the thread
// that holds the set alone) and takes the set on the main thread; a frame asked for before that
// is drawn then and kept, one frame per redraw, at most two halos.
//
// click: a halo growing by `speed` a frame while it fades, over frames 0-7 of 10; double and
// triple click: the same halo again from frames 5 and 10 (15 and 20 frames); mouse down: a disc
// growing by `downSpeed` over 4 frames; throb: 8 frames pulsing around the full disc; mouse up:
// 5 frames of a disc growing while it fades, then 2 blank.
class SPFlashFrames {
public:
    enum class Animation { click, doubleClick, tripleClick, mouseDown, throb, mouseUp };

    SPFlashFrames(int side, double speed, double downSpeed, platform::Color color);

    int side() const { return side_; }
    size_t count(Animation animation) const { return frames(animation).size(); }
    // Drawn on first use; the reference stays valid as long as the set does. Main thread.
    const platform::Bitmap& frame(Animation animation, size_t index);
    // Draws every frame not drawn yet. Any thread, while no other one uses the set.
    void drawAll();
    // Every frame drawn: playing the set draws nothing.
    bool isDrawnWhole() const;

private:
    // A radial gradient from the centre (radius 0, inner alpha) to the outer radius (outer alpha).
    struct Halo {
        double outerRadius = 0, innerAlpha = 0, outerAlpha = 0;
    };
    struct Frame {
        std::array<Halo, 2> halos{};
        size_t haloCount = 0;
        std::optional<platform::Bitmap> drawn;

        void add(Halo halo) { halos.at(haloCount++) = halo; }
    };

    std::vector<Frame>& frames(Animation animation) { return animations_[static_cast<size_t>(animation)]; }
    const std::vector<Frame>& frames(Animation animation) const { return animations_[static_cast<size_t>(animation)]; }
    // The growing, fading halo of a click, eight frames from `offset` on.
    void addClickHalo(std::vector<Frame>& frames, size_t offset, double speed);
    platform::Bitmap draw(const Frame& frame) const;

    int side_;
    platform::Color color_;
    std::array<std::vector<Frame>, 6> animations_;
    std::optional<platform::Bitmap> blank_;  // made with the first frame that shows no halo
};
