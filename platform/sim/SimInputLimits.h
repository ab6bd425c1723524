#pragma once

#include "platform/foundation/Geometry.h"

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform::sim {

// How much a scenario or a desktop fixture may ask of the simulated world, and the checks its
// readers make against that. Each limit lies far beyond what a person would write, and low enough
// that a run within all of them ends soon and draws its pictures within memory. Every reader of
// these files checks through here, so that a key added later is held to the same bounds. The
// checks throw std::invalid_argument with what is wrong.
class SimInputLimits {
public:
    // The files themselves.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr size_t kMaxDepth = 256;  // lists and objects inside one another

    // The world. Every point and frame corner lies within ±kMaxCoordinate.
    static constexpr double kMaxCoordinate = 100000;
    static constexpr size_t kMaxScreens = 16;
    static constexpr double kMaxScreenSide = 8192;
    // Of the smallest rectangle around all screens: what a snapshot draws.
    static constexpr double kMaxDesktopPixels = 1 << 26;
    static constexpr size_t kMaxWindows = 1000;
    static constexpr double kMaxWindowSide = 8192;
    // Of all windows together: what their drawings hold.
    static constexpr double kMaxWindowPixels = 1 << 26;
    static constexpr size_t kMaxApplications = 1000;
    static constexpr size_t kMaxBundles = 1000;  // application bundles installed on disk
    // Windows, menu bars and elements of all applications together.
    static constexpr size_t kMaxElements = 100000;
    static constexpr double kMaxAnswerTime = 3600;
    static constexpr int kMaxProcessID = 1 << 22;

    // The timeline: seconds from the start to the end of the last step, steps, and the input
    // events the user makes (pointer samples, key and button presses and releases, ...).
    static constexpr double kMaxTimeline = 86400;
    static constexpr size_t kMaxSteps = 10000;
    static constexpr size_t kMaxUserEvents = 100000;
    // What the snapshots of a run draw together: square points of the desktop around all screens.
    static constexpr double kMaxSnapshotPixels = 1 << 28;
    // The settings a scenario writes, at the start and in its steps: every value, the items of
    // lists and dictionaries counted too.
    static constexpr size_t kMaxSettingValues = 10000;

    // Lists and objects nested deeper than kMaxDepth; looks without recursion.
    static void checkDepth(const nlohmann::json& document);

    // A finite number.
    static double number(const nlohmann::json& value, const std::string& what);
    // A point's or corner's coordinate: a number within ±kMaxCoordinate.
    static double coordinate(const nlohmann::json& value, const std::string& what);
    // A span of time: seconds, 0 to kMaxTimeline.
    static double seconds(const nlohmann::json& value, const std::string& what);
    // A whole number from `low` to `high`.
    static int64_t integer(const nlohmann::json& value, int64_t low, int64_t high, const std::string& what);
    // [x, y], [width, height] and [x, y, width, height] within the coordinate bounds; widths
    // and heights are numbers up to twice kMaxCoordinate, of either sign.
    static Point point(const nlohmann::json& value, const std::string& what);
    static Size size(const nlohmann::json& value, const std::string& what);
    static Rect frame(const nlohmann::json& value, const std::string& what);
    // `count` more of something limited to `limit`; throws once the tally passes the limit.
    static void tally(size_t& tallied, size_t count, size_t limit, const std::string& what);

    // A value as an error message may show it: short scalars as written, a long string cut,
    // lists and objects by their size. Never the whole of an input.
    static std::string describe(const nlohmann::json& value);
};

}  // namespace platform::sim
