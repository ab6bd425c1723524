#pragma once

#include <cstdint>
#include <string_view>

class SPClickEvent;
class SPMouseTapState;

// What click events ask of the engine. Main thread.
class SPClickEventEngine {
public:
    virtual ~SPClickEventEngine() = default;
    // The modifier keys the engine sees physically held.
    virtual uint64_t modifiersDown() const = 0;
    // The tap whose notes of the movement an event copies (fingers, pen, activity, poster).
    virtual const SPMouseTapState& mouseTap() const = 0;
    // The posted sequence of the event has ended.
    virtual void eventIsComplete(SPClickEvent& event) = 0;
    // The click machine refused the event; the reason is for the transcript only.
    virtual void eventIsCancelled(SPClickEvent& event, std::string_view reason) = 0;
};
