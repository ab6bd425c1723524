#pragma once

#include "platform/events/EventTypes.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/time/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::sim {

// One thing the scenario's user does (or a mark the scenario makes), with when to do it: at a
// moment after the start, or after a wait from the end of the step before.
struct SimScenarioStep {
    enum class Kind {
        move,
        rest,
        press,
        release,
        click,
        type,
        tap,
        hold,
        letGo,
        scroll,
        touch,
        lift,
        permission,
        hang,
        unhang,
        set,
        choose,
        answerMenu,
        answerAlert,
        answerOpenPanel,
        snapshot,
        expect,
        expectNot,
        activate,
        post,
        unset,
        pen,
        terminate,
        pressButton,
        windows,
        describe,
        record,
        pick,
        selectRow,
        script,
        reopen,
        loginItems
    };

    // An event another application posts (post).
    struct Posted {
        enum class Kind { move, press, release, flags, key };
        Kind kind = Kind::move;
        std::optional<Point> at;  // mouse events; none: where the pointer is
        int64_t button = 0;
        EventFlags modifiers = 0;
        uint16_t key = 0;
    };

    Kind kind = Kind::rest;
    std::string action;                             // the step's action key, for messages
    std::optional<TimeInterval> at;                 // seconds after the start
    TimeInterval after = 0;                         // seconds of rest before the step
    std::vector<Point> path;                        // move: flipped global points
    double speed = 0;                               // move: points per second
    TimeInterval seconds = 0;                       // rest; tap: how long the key is held
    int64_t button = 0;                             // press, release, click
    std::vector<uint16_t> keys;                     // type; record: the key
    EventFlags modifier = 0;                        // tap, hold, letGo; record: the modifiers held
    int32_t lines = 0;                              // scroll
    int fingers = 0;                                // touch
    bool granted = false;                           // permission
    bool inProximity = false;                       // pen
    std::string text;                               // hang/unhang/activate: application; choose: click;
                                                    // snapshot: name; expect/expectNot: text; answerMenu: item
                                                    // ("" dismisses); answerAlert/pressButton: button;
                                                    // post: the posting application; describe: the window
                                                    // ("" all); record: the recorder; pick: the item;
                                                    // selectRow: the row; script: the command
    std::string target;                             // pick: the pop-up button
    std::optional<std::vector<std::string>> paths;  // answerOpenPanel: chosen (none cancels); loginItems
    Dictionary settings;                            // set
    std::vector<std::string> settingKeys;           // unset
    Posted posted;                                  // post
    bool keep = false;                              // expect: the lines it looked at stay for the next one
    std::optional<TimeInterval> time;               // expect/expectNot: the line's time as the transcript prints it
    TimeInterval tolerance = kTimeTolerance;
    std::optional<TimeInterval> within;  // expectNot: the window, from the step's moment

    // Times are printed to the millisecond.
    static constexpr TimeInterval kTimeTolerance = 0.0005;
};

}  // namespace platform::sim
