#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XKeyboardMap.h"
#include "platform/x11/XPostedEvents.h"
#include "platform/x11/XWindowOwners.h"

#include <bitset>
#include <functional>
#include <memory>
#include <set>

union _XEvent;

namespace platform {
class EventTap;
}

namespace platform::x11 {

// Turns the server's raw input (XInput 2 raw events of the slave devices, selected on the root
// window, which reach this client whatever window or grab takes the input) into the program's
// events: button numbers, key codes and modifier flags as the program names them, the place from
// the pointer, the program's own echoes told apart (XPostedEvents). Raw events come after the fact
// and carry no place: a run of the user's moves is read as one move, placed where the pointer is
// once the run has been read. Runs on the connection's event thread (XEventThread).
class XInputDecoder {
public:
    // How a decoded event enters the program's event stream.
    struct Entry {
        bool own = false;
        bool passesTaps = true;
        const EventTap* afterTap = nullptr;
        ProcessID receiver = 0;  // the application whose window took it, when known
        // The server's event it came from: a press (not a repeat) or a button's release, of a key
        // or an X button, from the XTEST device or not.
        bool isPress = false;
        bool isButtonRelease = false;
        bool isKey = false;
        bool fromXTest = false;
        uint32_t xDetail = 0;
    };
    using Sink = std::function<void(EventRef event, const Entry& entry)>;

    // Selects the raw events on the root window. On the event thread.
    XInputDecoder(XConnection& connection, XPostedEvents& posted, ProcessID ownPid, Sink sink);

    // Nothing when the server has no XInput 2.2.
    bool isAvailable() const { return opcode_ >= 0; }
    void setKeyboardMap(std::shared_ptr<const XKeyboardMap> map);
    // Takes the event when it is the server's raw input or a change of its devices.
    bool handle(_XEvent& event);
    // A move of the user's waits for the end of its run; any other event goes after it.
    void finishPendingMotion();

    // The state read from the stream (event thread; the event system publishes it).
    Point pointer() const { return pointer_; }
    // Modifier flags of the keys held: the user's, or everyone's (the program's too).
    EventFlags userFlags() const { return userFlags_ | capsFlag(); }
    EventFlags allFlags() const { return allFlags_ | capsFlag(); }
    // Buttons the user holds, as X numbers them (bit n: button n).
    uint32_t userButtons() const { return userButtons_; }

    // The program's button numbers (0 left, 1 right, 2 middle, 3.. the others) and X's.
    static int64_t buttonOfX(uint32_t xButton);
    static uint32_t xButtonOf(int64_t button);

private:
    void refreshDevices();
    void raw(int type, int sourceId, uint32_t detail, bool repeat, std::optional<Point> absolute);
    void motion(bool fromXTest, std::optional<Point> absolute);
    void button(int type, bool fromXTest, uint32_t detail);
    void key(int type, bool fromXTest, uint32_t detail, bool repeat);
    std::optional<XPostedEvents::Posted> echo(bool fromXTest, XPostedEvents::Kind kind, uint32_t detail,
                                              std::optional<Point> at);
    // Where the pointer is now, and the window under it; the event thread's own round trip.
    void queryPointer();
    EventRef make(EventType type, Point location, EventFlags flags) const;
    void emit(EventRef event, const std::optional<XPostedEvents::Posted>& own, Entry entry);
    EventFlags flagsOf(const std::bitset<256>& keys) const;
    EventFlags capsFlag() const { return capsLock_ ? kEventFlagMaskAlphaShift : 0; }
    bool nextIsRawMotion() const;

    XConnection& connection_;
    XPostedEvents& posted_;
    const ProcessID ownPid_;
    Sink sink_;
    int opcode_ = -1;
    std::shared_ptr<const XKeyboardMap> map_;
    XWindowOwners owners_;
    std::set<int> xtestDevices_;
    std::set<int> slaveDevices_;

    Point pointer_;
    unsigned long pointerWindow_ = 0;
    bool userMotionPending_ = false;
    std::bitset<256> userKeys_;
    std::bitset<256> allKeys_;
    EventFlags userFlags_ = 0;
    EventFlags allFlags_ = 0;
    bool capsLock_ = false;
    uint32_t userButtons_ = 0;
};

}  // namespace platform::x11
