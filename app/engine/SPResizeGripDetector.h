#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Finds the resize-grip pattern of old systems' windows in the screen pixels around the pointer:
// some inner row (left to right) or inner column (top to bottom) of a 29-pixel square centred on
// the pointer's pixel holds 15 brightness values close to a fixed template.

inline constexpr std::array<double, 15> SPResizeGripTemplate = {
    0.8118, 0.4392, 0.7477, 0.8065, 0.8, 0.7817, 0.6654, 0.7124, 0.7529, 0.7961, 0.8314, 0.8549, 0.834, 0.5765, 0.7856};
inline constexpr double SPResizeGripMatchThreshold = 0.015;
inline constexpr int SPResizeGripSquareSide = 2 * static_cast<int>(SPResizeGripTemplate.size()) - 1;

struct SPResizeGripFit {
    double distance;
    // The factor that gave the window's middle value the template's.
    double scale;
};

// Whether the pattern is on screen around a point in global display coordinates (top-left
// origin).
bool SPIsResizeGripAtPoint(double x, double y);
// Whether one line of 29 brightness values holds the template somewhere.
bool SPResizeGripLineMatches(std::span<const double, SPResizeGripSquareSide> line);
// The distance of 15 consecutive brightness values to the template, the inner eleven scaled so
// that the middle values agree; nothing when the window's middle value is 0.
std::optional<SPResizeGripFit> SPResizeGripDistance(std::span<const double, SPResizeGripTemplate.size()> window);
// The screen's pixels in the square of side 2n − 1 centred on the point's pixel, bottom row
// first, 4 bytes B, G, R, A a pixel, zero where the square leaves the display; nothing for n
// outside 1…99 or when the screen cannot be read.
std::optional<std::vector<uint8_t>> SPScreenSquareData(int n, double x, double y);
// Fills the buffer (side × side × 4 bytes) with that square's pixels; false when exactly one
// display does not hold the point, its framebuffer cannot be read or the buffer has another size.
bool SPReadScreenPixels(std::span<uint8_t> buffer, double x, double y, int side);
