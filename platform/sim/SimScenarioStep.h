#pragma once

#include "platform/events/EventTypes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sim {

// One thing the scenario's user does (or a mark the scenario makes), with when to do it: at a
// moment after the start, or after a wait from the end of the step before.
struct SimScenarioStep {
    enum class Kind {
        move, rest, press, release, click, type, tap, hold, letGo, scroll, touch, lift,
        permission, hang, unhang, set, choose, answerMenu, answerAlert, answerOpenPanel, snapshot, expect
    };

    Kind kind = Kind::rest;
    std::string action;                // the step's action key, for messages
    std::optional<TimeInterval> at;    // seconds after the start
    TimeInterval after = 0;            // seconds of rest before the step
    std::vector<Point> path;           // move: flipped global points
    double speed = 0;                  // move: points per second
    TimeInterval seconds = 0;          // rest; tap: how long the key is held
    int64_t button = 0;                // press, release, click
    std::vector<uint16_t> keys;        // type
    EventFlags modifier = 0;           // tap, hold, letGo
    int32_t lines = 0;                 // scroll
    int fingers = 0;                   // touch
    bool granted = false;              // permission
    std::string text;                  // hang/unhang: application; choose: click; snapshot: name;
                                       // expect: text; answerMenu: item ("" dismisses);
                                       // answerAlert: button
    std::optional<std::vector<std::string>> paths;  // answerOpenPanel: chosen (none cancels)
    Dictionary settings;               // set
};

}  // namespace platform::sim
