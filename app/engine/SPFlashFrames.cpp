#include "app/engine/SPFlashFrames.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kClickFrames = 10, kRepeatOffset = 5, kClickHaloFrames = 8;
constexpr size_t kMouseDownFrames = 4, kThrobFrames = 8, kMouseUpFrames = 7, kMouseUpDrawn = 5;
constexpr double kThrobSteps[kThrobFrames] = {2, 1, 0, -1, -2, -1, 0, 1};

double clampedAlpha(double alpha) { return std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0); }

}  // namespace

SPFlashFrames::SPFlashFrames(int side, double speed, double downSpeed, platform::Color color)
    : side_(side), color_(color) {
    using A = Animation;
    frames(A::click).resize(kClickFrames);
    addClickHalo(frames(A::click), 0, speed);
    frames(A::doubleClick).resize(kClickFrames + kRepeatOffset);
    addClickHalo(frames(A::doubleClick), 0, speed);
    addClickHalo(frames(A::doubleClick), kRepeatOffset, speed);
    frames(A::tripleClick).resize(kClickFrames + 2 * kRepeatOffset);
    for (size_t repeat = 0; repeat < 3; ++repeat) addClickHalo(frames(A::tripleClick), repeat * kRepeatOffset, speed);

    frames(A::mouseDown).resize(kMouseDownFrames);
    for (size_t i = 0; i < kMouseDownFrames; ++i) frames(A::mouseDown)[i].add({double(i + 1) * downSpeed, 0.8, 0.2});
    frames(A::throb).resize(kThrobFrames);
    for (size_t i = 0; i < kThrobFrames; ++i)
        frames(A::throb)[i].add({0.6 * kThrobSteps[i] + 5 * downSpeed - 2.5, 0.8, 0.2});
    frames(A::mouseUp).resize(kMouseUpFrames);
    for (size_t i = 0; i < kMouseUpDrawn; ++i) {
        const double fade = 1 - double(i) / kMouseUpDrawn;
        frames(A::mouseUp)[i].add({5 * downSpeed + 0.5 * downSpeed * double(i), 0.8 * fade, 0.2 * fade});
    }
}

void SPFlashFrames::addClickHalo(std::vector<Frame>& list, size_t offset, double speed) {
    for (size_t i = 0; i < kClickHaloFrames && offset + i < list.size(); ++i) {
        const double n = double(kClickHaloFrames - i);
        list[offset + i].add({double(i + 1) * speed, 0.1 * n, 0.125 * n});
    }
}

const platform::Bitmap& SPFlashFrames::frame(Animation animation, size_t index) {
    platform::assertMainThread();
    Frame& frame = frames(animation).at(index);
    if (frame.haloCount == 0) {
        if (!blank_) blank_.emplace(side_, side_);
        return *blank_;
    }
    if (!frame.drawn) frame.drawn = draw(frame);
    return *frame.drawn;
}

void SPFlashFrames::drawAll() {
    if (!blank_) blank_.emplace(side_, side_);
    for (std::vector<Frame>& list : animations_)
        for (Frame& frame : list)
            if (frame.haloCount > 0 && !frame.drawn) frame.drawn = draw(frame);
}

bool SPFlashFrames::isDrawnWhole() const {
    return blank_ && std::all_of(animations_.begin(), animations_.end(), [](const std::vector<Frame>& list) {
               return std::all_of(list.begin(), list.end(), [](const Frame& f) { return f.haloCount == 0 || f.drawn; });
           });
}

platform::Bitmap SPFlashFrames::draw(const Frame& frame) const {
    platform::Bitmap bitmap(side_, side_);
    platform::Graphics g(bitmap);
    const platform::Point centre{side_ / 2.0, side_ / 2.0};
    for (size_t i = 0; i < frame.haloCount; ++i) {
        const Halo& halo = frame.halos[i];
        g.drawRadialGradient(platform::Gradient(color_.withAlpha(clampedAlpha(halo.innerAlpha)),
                                                color_.withAlpha(clampedAlpha(halo.outerAlpha))),
                             centre, 0, centre, std::max(0.0, halo.outerRadius));
    }
    g.flush();
    return bitmap;
}
