#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/time/Clock.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XEventThread.h"
#include "platform/x11/XKeyboardMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

union _XEvent;

namespace platform::x11 {

// X delivers input before any client is asked, so a tap cannot take an event out of the stream
// after the fact. For the presses the program's tap may swallow (Escape, and mouse presses:
// during the pop-up's pointer override, a press on a pop-up button), it asks the server to wait:
// while a tap that takes those presses is in the stream, they are held by synchronous passive
// grabs on the root window, so the server freezes the device at such a press until told. The
// press still goes through the taps (from its raw event); when the stream passes it on, the server
// replays it to the application as if nothing had held it; when a tap swallows it, this client
// keeps it and its release, and no application sees either. A press nobody decides on within
// kDecisionTimeout is replayed, so that the user's input is never held for long. The scroll
// wheel's buttons are never held. Grabs are made and answered on the connection's event thread.
class XPressHolds {
public:
    static constexpr TimeInterval kDecisionTimeout = 0.25;

    XPressHolds(XConnection& connection, XEventThread& thread);
    XPressHolds(const XPressHolds&) = delete;
    XPressHolds& operator=(const XPressHolds&) = delete;

    // The keyboard changed: Escape's key code may have moved. Event thread.
    void setKeyboardMap(std::shared_ptr<const XKeyboardMap> map);
    // Whether Escape, and the mouse buttons, are held at their presses. Any thread.
    void holdEscape(bool hold);
    void holdButtons(bool hold);

    // A press entered the stream as `event` (the raw event of a key or X button). Event thread.
    void pressEntered(const Event& event, bool isKey, uint32_t detail);
    // Takes the grabs' own events (the press that froze the device, and what the grab then
    // delivers). Event thread.
    bool handle(_XEvent& event);
    // The stream is done with a press: passed on to the applications, or swallowed. Any thread;
    // nothing for an event that is not a held press.
    void decided(const Event& event, bool passed);

private:
    struct Held {
        const Event* event = nullptr;
        bool isKey = false;
        uint32_t detail = 0;
        bool frozen = false;
        int decision = -1;  // -1 undecided, 0 swallow, 1 pass
        TimePoint enteredAt = 0;
        uint64_t serial = 0;  // 0: a free slot
    };
    static constexpr size_t kSlots = 8;

    void regrabEscape();
    // Makes the grabs, or none of them when the server refuses one; the refusal is logged once.
    bool grabAllOrNone(const std::function<void(_XDisplay*)>& grab, const std::function<void(_XDisplay*)>& ungrab,
                       const char* refusal);
    void grabButtons(bool grab);
    void allow(bool isKey, bool pass);
    void frozeLocked(bool isKey, uint32_t detail);
    void decideLocked(Held& held);
    void timeOut(uint64_t serial);
    bool isHeldDetail(bool isKey, uint32_t detail) const;

    XConnection& connection_;
    XEventThread& thread_;
    // Event thread only.
    std::shared_ptr<const XKeyboardMap> map_;
    uint8_t escapeGrabbed_ = 0;  // the key code grabbed, 0: none
    bool buttonsGrabbed_ = false;
    bool pointerTaken_ = false;   // a swallowed press's grab lasts until its buttons are up
    bool keyboardTaken_ = false;  // and Escape's until its release

    mutable std::mutex mutex_;
    bool wantEscape_ = false;
    bool wantButtons_ = false;
    std::array<Held, kSlots> held_{};
    uint64_t nextSerial_ = 1;
};

}  // namespace platform::x11
