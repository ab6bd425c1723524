#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Geometry.h"

#include <memory>
#include <optional>

namespace platform {

class Object;
class Responder;
class Window;

// Hands the events the application receives to its own windows, as the desktop's toolkit does.
// A press goes to the frontmost of our windows under the pointer that takes the mouse, to the
// view its content view's hit test finds (the window itself over no view); that responder then
// takes the drags and the release of that button wherever the pointer goes, even over another
// application's window. A left press on a window movable by its background, over a view that
// lets it, drags the window instead. A press activates the application unless the window does
// not activate on click, and makes the window key when it can (a panel that becomes key only
// if needed: on a view that needs it). Movements go to the view under the pointer in windows
// that accept them; the scroll wheel to the view under the pointer; keys to the first
// responder of the key window when that window is ours. Main thread only.
class EventRouter {
public:
    // An event this application received; false when none of its windows took it.
    bool route(const EventRef& event);
    // An event another application received: the drags and release that belong to a press
    // one of our windows took.
    void routeGrabbed(const EventRef& event);

private:
    struct Grab {
        int windowNumber = 0;
        std::weak_ptr<Object> view;
        bool onView = false;
        bool right = false;
        // Dragging the window: where the press was (screen) and where the window was.
        bool movesWindow = false;
        Point pressedAt;
        Point windowOrigin;
    };

    bool press(const Event& event, bool right);
    bool followGrab(const Event& event);

    std::optional<Grab> grab_;
};

}  // namespace platform
