#pragma once

#include "platform/events/Event.h"
#include "platform/events/Touch.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"

#include <set>
#include <vector>

namespace platform::sim {

class SimEventPipeline;

// The person at the session's keyboard, pointer, tablet and trackpad. Runs on the main thread:
// each action enters the event stream at the hardware point and then gives the main run loop
// one pass, so the program sees the input before the next action; the timed actions run the main
// run loop while the user moves or rests, on the clock.
class SimUser {
public:
    // Pointer samples while moving, as a mouse reports them.
    static constexpr TimeInterval kSampleInterval = 0.01;

    explicit SimUser(SimEventPipeline& pipeline) : pipeline_(pipeline) {}

    // One moved event (a dragged one while a button is held) at a flipped location.
    void moveTo(Point location);
    // Any button number; 0 is left, 1 right, the others "other" buttons.
    void press(int64_t button = 0);
    void release(int64_t button = 0);
    void click(int64_t button = 0);
    void keyDown(uint16_t keyCode);
    void keyUp(uint16_t keyCode);
    void typeKey(uint16_t keyCode);
    // A modifier key by its flag (shift, control, option, command, fn).
    void holdModifier(EventFlags flag);
    void releaseModifier(EventFlags flag);
    void scroll(int32_t lines);
    void tabletProximity(bool entering);
    void gesture(std::vector<Touch> touches);
    // Any event of the user's own making.
    void send(EventRef event);
    // Moves onto one of the program's status items (0: the first, rightmost) and clicks it with
    // the button while holding the modifier keys of `modifiers` (shift, control, option,
    // command, fn), which are released afterwards. std::out_of_range when there is no such
    // item.
    void clickStatusItem(size_t index = 0, int64_t button = 0, EventFlags modifiers = 0);

    // One straight stretch of a move as it is played: how long it takes and how many pointer
    // samples the user makes on it (at least one).
    struct Stretch {
        TimeInterval duration = 0;
        double samples = 1;
    };
    static Stretch stretch(Point from, Point to, double pointsPerSecond);
    // Moves through the points at a speed (points per second), a sample every kSampleInterval.
    // A stretch that would not end, or take more than kMaxSamples samples, is refused
    // (std::invalid_argument) before the pointer moves.
    static constexpr double kMaxSamples = 1e6;
    void moveAlong(const std::vector<Point>& path, double pointsPerSecond);
    // Keeps still while the program runs; a rest that would not end is refused
    // (std::invalid_argument).
    void rest(TimeInterval seconds);
    void tapModifier(EventFlags flag, TimeInterval holdFor = 0.1);
    // Lets the main run loop handle everything that is due now.
    static void settle();

private:
    static uint16_t keyCodeOfModifier(EventFlags flag);
    void pressOrRelease(int64_t button, bool down);

    SimEventPipeline& pipeline_;
    std::set<int64_t> buttonsHeld_;
};

}  // namespace platform::sim
