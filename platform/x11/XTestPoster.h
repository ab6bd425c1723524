#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventTypes.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XKeyboardMap.h"
#include "platform/x11/XPostedEvents.h"

#include <bitset>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {
class EventTap;
}

namespace platform::x11 {

// Posts the program's events through XTest, recording each request first (XPostedEvents) so that
// its echo is known for the program's own. X cannot give one event modifier flags the keyboard
// does not hold, so the flags the program adds to an event become real modifier keys held through
// XTest: around a click they go down before the press and up after the release; while the
// program holds a button down (a drag) they stay down until the drop, and follow what the
// program's tap adds to the user's moves meanwhile. Whatever the program holds is let go when the
// poster ends. Thread-safe (the click queue posts as well as the main thread).
class XTestPoster {
public:
    // `userFlags` tells the modifiers the user holds, which the program never presses again.
    XTestPoster(XConnection& connection, XPostedEvents& posted, std::function<EventFlags()> userFlags);
    // Lets go of every button and modifier key the program holds.
    ~XTestPoster();
    XTestPoster(const XTestPoster&) = delete;
    XTestPoster& operator=(const XTestPoster&) = delete;

    bool isAvailable() const { return available_; }
    void setKeyboardMap(std::shared_ptr<const XKeyboardMap> map);

    // The event enters at that point: at the session point its echo passes the taps (after
    // `afterTap` when a tap's callback posted it), at the annotated-session point it does not.
    // `pointer` is where the pointer is now (a click elsewhere moves it there first).
    void post(const Event& event, EventTapLocation location, const EventTap* afterTap, Point pointer);
    // The flags a tap gave a user's event: while the program holds a button, the modifier keys it
    // holds follow them (a drag's modifier).
    void followTapFlags(EventFlags flags);
    // The user let go of a button the program was holding (the user took the drag over).
    void userReleased(uint32_t xButton, bool fromXTest);
    // Moves the pointer without an event of the program's.
    void warp(Point location);
    // Lets go of everything the program holds now.
    void releaseAll();

    uint32_t heldButtons() const;
    EventFlags heldModifiers() const;

private:
    void record(XPostedEvents::Kind kind, uint32_t detail, const Event& event, bool passesTaps,
                const EventTap* afterTap);
    void sendButton(uint32_t xButton, bool down);
    void sendKey(uint8_t xKeyCode, bool down);
    void sendMotion(Point location);
    // Presses and lets go of modifier keys until the program holds exactly `flags` (less what the
    // user holds); under the lock.
    void holdModifiersLocked(EventFlags flags);
    void postMouseLocked(const Event& event, bool passesTaps, const EventTap* afterTap, Point pointer);
    void postKeyLocked(const Event& event, bool passesTaps, const EventTap* afterTap);
    void flushLocked();

    XConnection& connection_;
    XPostedEvents& posted_;
    std::function<EventFlags()> userFlags_;
    bool available_ = false;

    mutable std::mutex mutex_;
    std::shared_ptr<const XKeyboardMap> map_;
    uint32_t heldButtons_ = 0;        // X buttons the program pressed and did not release
    std::bitset<256> heldKeys_;       // X key codes the program pressed and did not release
    EventFlags postedModifiers_ = 0;  // modifier keys the program posted as keys
    EventFlags addedModifiers_ = 0;   // modifier keys held for the flags of its mouse events
};

}  // namespace platform::x11
