#pragma once

#include "platform/events/HotKeySystem.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XEventThread.h"
#include "platform/x11/XKeyboardMap.h"

#include <bitset>
#include <memory>
#include <mutex>
#include <vector>

union _XEvent;

namespace platform::x11 {

// The program's hot keys as passive key grabs on the root window (XGrabKey): the server gives a
// grabbed combination to this client alone, wherever the keyboard focus is. Each combination is
// grabbed with Caps Lock and Num Lock on and off, so that either lock leaves it working. A
// combination another client has grabbed already cannot be had: registration fails, and nothing
// of it stays grabbed. Presses are told once; the keyboard's repeats are not. Grabs are made on the
// connection's event thread, which also reads the presses.
class XHotKeys final : public HotKeySystem {
public:
    XHotKeys(XConnection& connection, XEventThread& thread);
    ~XHotKeys() override;

    // The keyboard changed: the combinations are grabbed again at their new key codes. Event
    // thread.
    void setKeyboardMap(std::shared_ptr<const XKeyboardMap> map);
    // Takes the presses and releases of grabbed combinations. Event thread.
    bool handle(_XEvent& event);

    std::optional<RegistrationID> registerHotKey(const KeyCombo& keyCombo, PressHandler handler) override;
    void unregisterHotKey(RegistrationID registration) override;

private:
    struct Grab {
        RegistrationID id = 0;
        KeyCombo keyCombo;
        PressHandler handler;
        uint8_t keyCode = 0;  // 0: the keyboard has no such key
        unsigned modifiers = 0;
    };

    // Grabs one combination with its lock variants; false (and nothing left grabbed) when the
    // server refuses. Event thread.
    bool grab(Grab& grab);
    void ungrab(const Grab& grab);

    XConnection& connection_;
    XEventThread& thread_;
    std::shared_ptr<const XKeyboardMap> map_;  // event thread
    std::bitset<256> down_;                    // event thread: keys whose press was told
    std::mutex mutex_;
    std::vector<Grab> grabs_;
    RegistrationID nextID_ = 1;
};

}  // namespace platform::x11
