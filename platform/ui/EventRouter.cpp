#include "platform/ui/EventRouter.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowServer.h"

namespace platform {

namespace {

// Our own window under the event's location that takes the mouse, or null.
Window* ownWindowUnder(const Event& event) {
    WindowServer* server = WindowServer::sharedIfAny();
    if (!server) return nullptr;
    auto info = server->windowAtPoint(ScreenList::screenPointOfFlipped(event.location()));
    if (!info || info->ownerPid != ProcessInfo::shared().processIdentifier()) return nullptr;
    return Window::withNumber(info->number);
}

View* viewUnder(Window& window, const Event& event) {
    View* content = window.contentView();
    return content ? content->hitTest(window.locationOfEvent(event)) : nullptr;
}

Responder& responderUnder(Window& window, const Event& event) {
    if (View* view = viewUnder(window, event)) return *view;
    return window;
}

Window* ownKeyWindow() {
    WindowServer* server = WindowServer::sharedIfAny();
    const Window* key = server ? server->keyWindow() : nullptr;
    if (!key || key->ownerPid() != ProcessInfo::shared().processIdentifier()) return nullptr;
    return Window::withNumber(key->windowNumber());
}

}  // namespace

bool EventRouter::route(const EventRef& event) {
    platform::assertMainThread();
    if (!event) return false;
    const Event& e = *event;
    switch (e.type()) {
        case kEventLeftMouseDown: return press(e, false);
        case kEventRightMouseDown: return press(e, true);
        case kEventLeftMouseDragged:
        case kEventRightMouseDragged:
        case kEventLeftMouseUp:
        case kEventRightMouseUp: return followGrab(e);
        case kEventMouseMoved: {
            Window* window = ownWindowUnder(e);
            if (!window || !window->acceptsMouseMovedEvents()) return false;
            responderUnder(*window, e).mouseMoved(e);
            return true;
        }
        case kEventScrollWheel: {
            Window* window = ownWindowUnder(e);
            if (!window) return false;
            responderUnder(*window, e).scrollWheel(e);
            return true;
        }
        case kEventKeyDown:
        case kEventKeyUp:
        case kEventFlagsChanged: {
            Window* window = ownKeyWindow();
            if (!window) return false;
            Responder* responder = window->firstResponder();
            if (e.type() == kEventKeyDown) responder->keyDown(e);
            else if (e.type() == kEventKeyUp) responder->keyUp(e);
            else responder->flagsChanged(e);
            return true;
        }
        default: return false;
    }
}

void EventRouter::routeGrabbed(const EventRef& event) {
    platform::assertMainThread();
    if (event && grab_) followGrab(*event);
}

bool EventRouter::press(const Event& event, bool right) {
    Window* window = ownWindowUnder(event);
    if (!window) return false;
    View* view = viewUnder(*window, event);
    Application* app = Application::shared();
    if (app && window->activatesApplicationOnClick() && !app->isActive()) app->activateIgnoringOtherApps();
    if (!right && window->canBecomeKeyWindow() &&
        (!window->becomesKeyOnlyIfNeeded() || (view && view->needsPanelToBecomeKey())))
        window->makeKeyWindow();
    if (view && view->acceptsFirstResponder()) window->makeFirstResponder(view);

    Grab grab;
    grab.windowNumber = window->windowNumber();
    grab.right = right;
    if (view) {
        grab.view = view->weak_from_this();
        grab.onView = true;
    }
    if (!right && window->isMovableByWindowBackground() && (!view || view->mouseDownCanMoveWindow())) {
        grab.movesWindow = true;
        grab.pressedAt = ScreenList::screenPointOfFlipped(event.location());
        grab.windowOrigin = window->frame().origin;
        grab_ = grab;
        return true;
    }
    grab_ = grab;
    Responder& responder = view ? static_cast<Responder&>(*view) : *window;
    if (right) responder.rightMouseDown(event);
    else responder.mouseDown(event);
    return true;
}

bool EventRouter::followGrab(const Event& event) {
    if (!grab_) return false;
    const EventType type = event.type();
    const bool right = type == kEventRightMouseDragged || type == kEventRightMouseUp;
    if (right != grab_->right) return false;
    const bool release = type == kEventLeftMouseUp || type == kEventRightMouseUp;
    const Grab grab = *grab_;
    if (release) grab_.reset();
    if (grab.movesWindow) {
        if (Window* window = Window::withNumber(grab.windowNumber)) {
            const Point at = ScreenList::screenPointOfFlipped(event.location());
            window->setFrameOrigin(
                {grab.windowOrigin.x + at.x - grab.pressedAt.x, grab.windowOrigin.y + at.y - grab.pressedAt.y});
        }
        return true;
    }
    // A view that went away meanwhile takes nothing more.
    std::shared_ptr<Object> keep = grab.view.lock();
    Responder* responder =
        grab.onView ? dynamic_cast<View*>(keep.get()) : static_cast<Responder*>(Window::withNumber(grab.windowNumber));
    if (!responder) return false;
    if (type == kEventLeftMouseDragged) responder->mouseDragged(event);
    else if (type == kEventRightMouseDragged) responder->rightMouseDragged(event);
    else if (type == kEventLeftMouseUp) responder->mouseUp(event);
    else responder->rightMouseUp(event);
    return true;
}

}  // namespace platform
