#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Object.h"

namespace platform {

// Something that takes the user's events: views and windows. Each handler passes the event on
// to the next responder (a view's superview, a content view's window) unless it is overridden,
// so an event nobody wants climbs to the window and ends there. Main thread only.
class Responder : public Object {
public:
    virtual Responder* nextResponder() const { return nullptr; }

    virtual void mouseDown(const Event& event);
    virtual void mouseDragged(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void rightMouseDown(const Event& event);
    virtual void rightMouseDragged(const Event& event);
    virtual void rightMouseUp(const Event& event);
    virtual void mouseMoved(const Event& event);
    virtual void scrollWheel(const Event& event);
    virtual void keyDown(const Event& event);
    virtual void keyUp(const Event& event);
    virtual void flagsChanged(const Event& event);
    // Sent by the tracking areas a responder owns (never passed on).
    virtual void mouseEntered(const Event& /*event*/) {}
    virtual void mouseExited(const Event& /*event*/) {}

    // Whether the responder takes the key events of its window when made first responder.
    virtual bool acceptsFirstResponder() const { return false; }
    // Sent when its window gives the key events to another responder, or closes.
    virtual void didResignFirstResponder() {}
};

}  // namespace platform
