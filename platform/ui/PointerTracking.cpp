#include "platform/ui/PointerTracking.h"

#include "platform/events/EventSystem.h"
#include "platform/events/Input.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowServer.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

EventRef& reportedEvent() {
    static EventRef event;
    return event;
}

// Alive while an update is queued; the queued block holds the token, so a loop that is reset
// with the block still queued lets the next request queue another.
std::weak_ptr<int>& pendingUpdate() {
    static std::weak_ptr<int> token;
    return token;
}

struct Pointer {
    Point screen;
    const Window* windowUnder = nullptr;
};

std::optional<Pointer> pointerNow(const Event* event) {
    WindowServer* server = WindowServer::sharedIfAny();
    if (!server) return std::nullopt;
    Point flipped;
    if (event) flipped = event->location();
    else if (EventSystem::sharedIfAny()) flipped = pointerLocation();
    else return std::nullopt;
    Pointer pointer{ScreenList::screenPointOfFlipped(flipped)};
    if (auto info = server->windowAtPoint(pointer.screen)) pointer.windowUnder = Window::withNumber(info->number);
    return pointer;
}

bool isActive(const Window& window, unsigned options) {
    constexpr unsigned activeBits =
        TrackingArea::activeAlways | TrackingArea::activeInKeyWindow | TrackingArea::activeInActiveApp;
    if ((options & activeBits) == 0 || (options & TrackingArea::activeAlways)) return true;
    if ((options & TrackingArea::activeInKeyWindow) && window.isKeyWindow()) return true;
    const Application* app = Application::shared();
    return (options & TrackingArea::activeInActiveApp) && app && app->isActive();
}

bool insideFor(const Pointer& pointer, const View& view, const TrackingArea& area) {
    const Window* window = view.window();
    if (!window || window != pointer.windowUnder || !window->isVisible()) return false;
    if (view.isHiddenOrHasHiddenAncestor() || !isActive(*window, area.options)) return false;
    const Point inWindow{pointer.screen.x - window->frame().minX(), pointer.screen.y - window->frame().minY()};
    const Rect rect = (area.options & TrackingArea::inVisibleRect) ? view.visibleRect() : area.rect;
    return rect.contains(view.convertPointFromView(inWindow, nullptr));
}

void forEachView(View& root, const std::function<void(View&)>& visit) {
    visit(root);
    for (const auto& subview : root.subviews()) forEachView(*subview, visit);
}

// One report owed to an area, found again by its view and number when it is made.
struct Report {
    std::weak_ptr<Object> view;
    int number;
    enum Kind { exit, entry, move } kind;
};

void deliver(const std::vector<Report>& reports, const EventRef& event) {
    EventRef previous = std::exchange(reportedEvent(), event ? event : Event::make(nullptr));
    for (Report::Kind kind : {Report::exit, Report::entry, Report::move}) {
        for (const Report& report : reports) {
            if (report.kind != kind) continue;
            auto object = report.view.lock();
            auto* view = dynamic_cast<View*>(object.get());
            if (!view) continue;
            auto& states = view->trackingStates();
            auto it = states.find(report.number);
            if (it == states.end()) continue;
            std::function<void()> callback;
            if (kind == Report::move) {
                if (!it->second.inside) continue;
                callback = it->second.area.moved;
            } else {
                const bool entering = kind == Report::entry;
                if (it->second.inside == entering) continue;
                it->second.inside = entering;
                callback = entering ? it->second.area.entered : it->second.area.exited;
            }
            if (callback) callback();
        }
    }
    reportedEvent() = std::move(previous);
}

void reportExits(View& view, std::vector<Report>& reports) {
    for (auto& [number, state] : view.trackingStates())
        if (state.inside) reports.push_back({view.weak_from_this(), number, Report::exit});
}

bool isMovement(EventType type) {
    return type == kEventMouseMoved || type == kEventLeftMouseDragged || type == kEventRightMouseDragged ||
           type == kEventOtherMouseDragged;
}

}  // namespace

void PointerTracking::update(const EventRef& event) {
    platform::assertMainThread();
    const std::optional<Pointer> pointer = pointerNow(event.get());
    if (!pointer) return;
    const bool moving = event && isMovement(event->type());
    std::vector<Report> reports;
    for (Window* window : Window::allWindows()) {
        if (!window->contentView()) continue;
        forEachView(*window->contentView(), [&](View& view) {
            for (auto& [number, state] : view.trackingStates()) {
                const bool inside = insideFor(*pointer, view, state.area);
                if (inside != state.inside)
                    reports.push_back({view.weak_from_this(), number, inside ? Report::entry : Report::exit});
                if (inside && moving && (state.area.options & TrackingArea::mouseMoved))
                    reports.push_back({view.weak_from_this(), number, Report::move});
            }
        });
    }
    if (!reports.empty()) deliver(reports, event);
}

void PointerTracking::setNeedsUpdate() {
    platform::assertMainThread();
    if (!WindowServer::sharedIfAny() || !pendingUpdate().expired()) return;
    auto token = std::make_shared<int>(0);
    pendingUpdate() = token;
    RunLoop::main().perform([token] {
        pendingUpdate().reset();
        update();
    });
}

bool PointerTracking::isInside(const View& view, const TrackingArea& area) {
    platform::assertMainThread();
    const std::optional<Pointer> pointer = pointerNow(nullptr);
    return pointer && insideFor(*pointer, view, area);
}

void PointerTracking::viewWillLeaveWindow(View& view) {
    platform::assertMainThread();
    std::vector<Report> reports;
    reportExits(view, reports);
    if (!reports.empty()) deliver(reports, nullptr);
}

void PointerTracking::windowDidOrderOut(View& contentView) {
    platform::assertMainThread();
    std::vector<Report> reports;
    forEachView(contentView, [&](View& view) { reportExits(view, reports); });
    if (!reports.empty()) deliver(reports, nullptr);
}

void PointerTracking::forget(View& root) {
    platform::assertMainThread();
    forEachView(root, [](View& view) {
        for (auto& [number, state] : view.trackingStates()) state.inside = false;
    });
}

const Event& PointerTracking::currentEvent() {
    platform::assertMainThread();
    static const Event none;
    return reportedEvent() ? *reportedEvent() : none;
}

}  // namespace platform
