#include "app/engine/SPResizeGripDetector.h"

#include "platform/ui/ScreenList.h"
#include "platform/ui/ScreenReadback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kSide = SPResizeGripSquareSide;
constexpr int kWindow = static_cast<int>(SPResizeGripTemplate.size());
constexpr int kMiddle = kWindow / 2;
// The outer rows and columns of the square are never tested.
constexpr int kMargin = 4;
// The two values at each end of a window are compared unscaled.
constexpr int kUnscaledEnds = 2;

double brightness(const uint8_t* bgra) { return (bgra[0] + bgra[1] + bgra[2]) / 765.0; }

}  // namespace

std::optional<SPResizeGripFit> SPResizeGripDistance(std::span<const double, kWindow> window) {
    if (window[kMiddle] == 0) return std::nullopt;
    const double scale = SPResizeGripTemplate[kMiddle] / window[kMiddle];
    double distance = 0;
    for (int i = 0; i < kWindow; ++i) {
        const bool scaled = i >= kUnscaledEnds && i < kWindow - kUnscaledEnds;
        const double difference = SPResizeGripTemplate[i] - (scaled ? scale : 1.0) * window[i];
        distance += difference * difference;
    }
    return SPResizeGripFit{distance, scale};
}

bool SPResizeGripLineMatches(std::span<const double, kSide> line) {
    double smallest = std::numeric_limits<double>::infinity();
    for (int start = 0; start + kWindow <= kSide; ++start) {
        const auto fit = SPResizeGripDistance(line.subspan(start).first<kWindow>());
        if (fit) smallest = std::min(smallest, fit->distance);
    }
    return smallest < SPResizeGripMatchThreshold;
}

bool SPReadScreenPixels(std::span<uint8_t> buffer, double x, double y, int side) {
    if (side < 1 || buffer.size() != std::size_t(side) * std::size_t(side) * 4) return false;
    const std::vector<platform::Screen> screens = platform::ScreenList::current();
    platform::ScreenReadback* readback = platform::ScreenReadback::sharedIfAny();
    if (screens.empty() || !readback) return false;

    // Displays in global display coordinates (top-left origin of the first screen).
    const double primaryHeight = screens.front().frame.height();
    std::size_t holder = 0;
    int holders = 0;
    platform::Rect bounds;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const platform::Rect& frame = screens[i].frame;
        const platform::Rect global(frame.minX(), primaryHeight - frame.maxY(), frame.width(), frame.height());
        if (global.contains({x, y})) {
            holder = i;
            bounds = global;
            ++holders;
        }
    }
    if (holders != 1) return false;

    // The square is centred on the pixel that holds the point, whichever side of an edge its
    // corner falls.
    const auto column = static_cast<long>(std::floor(x - bounds.minX()));
    const auto rowFromTop = static_cast<long>(std::floor(y - bounds.minY()));
    const auto displayHeight = static_cast<long>(std::floor(bounds.height()));
    const long half = side / 2;
    const auto pixels =
        readback->readPixels(holder, int(column - half), int(displayHeight - 1 - rowFromTop - half), side, side);
    if (!pixels || pixels->size() != buffer.size()) return false;
    std::memcpy(buffer.data(), pixels->data(), buffer.size());
    return true;
}

std::optional<std::vector<uint8_t>> SPScreenSquareData(int n, double x, double y) {
    if (n < 1 || n > 99) return std::nullopt;
    const int side = 2 * n - 1;
    std::vector<uint8_t> data(std::size_t(side) * std::size_t(side) * 4, 0);
    if (!SPReadScreenPixels(data, x, y, side)) return std::nullopt;
    return data;
}

bool SPIsResizeGripAtPoint(double x, double y) {
    const auto data = SPScreenSquareData(kWindow, x, y);
    if (!data) return false;
    // values[row][column], rows bottom first as stored.
    std::array<std::array<double, kSide>, kSide> values;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            values[row][column] = brightness(&(*data)[(std::size_t(row) * kSide + column) * 4]);

    for (int row = kMargin; row < kSide - kMargin; ++row)
        if (SPResizeGripLineMatches(values[row])) return true;
    for (int column = kMargin; column < kSide - kMargin; ++column) {
        std::array<double, kSide> line;  // top of the screen first
        for (int i = 0; i < kSide; ++i) line[i] = values[kSide - 1 - i][column];
        if (SPResizeGripLineMatches(line)) return true;
    }
    return false;
}
