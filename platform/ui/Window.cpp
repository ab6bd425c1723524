#include "platform/ui/Window.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/InterfaceValues.h"
#include "platform/ui/KeyViewLoop.h"
#include "platform/ui/PointerTracking.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowDelegate.h"
#include "platform/ui/WindowServer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace platform {

namespace {

std::atomic<int> nextWindowNumber{1};

// Every live window by number, so that events naming a window of the server find its object.
struct Registry {
    std::mutex mutex;
    std::map<int, Window*> windows;
};

Registry& registry() {
    static Registry r;
    return r;
}

double cleanLength(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

int pixels(double length) { return std::clamp(static_cast<int>(std::ceil(length)), 0, 32767); }

ProcessID ownPid() {
    try {
        return ProcessInfo::shared().processIdentifier();
    } catch (const std::logic_error&) {
        return 0;
    }
}

}  // namespace

Window::Window(Rect frame) : Window(frame, ownPid()) {}

Window::Window(Rect frame, ProcessID ownerPid) : number_(nextWindowNumber++), ownerPid_(ownerPid) {
    frame_ = Rect(frame.origin, {cleanLength(frame.size.width), cleanLength(frame.size.height)});
    std::lock_guard lock(registry().mutex);
    registry().windows[number_] = this;
}

Window::~Window() {
    {
        std::lock_guard lock(registry().mutex);
        registry().windows.erase(number_);
    }
    if (WindowServer* server = WindowServer::sharedIfAny()) server->windowWillClose(*this);
    if (contentView_) {
        // A window that goes away tells its areas nothing: their owners may be half gone.
        PointerTracking::forget(*contentView_);
        contentView_->setWindow(nullptr);
    }
}

Window* Window::withNumber(int number) {
    platform::assertMainThread();
    std::lock_guard lock(registry().mutex);
    auto it = registry().windows.find(number);
    return it == registry().windows.end() ? nullptr : it->second;
}

void Window::changed() {
    if (WindowServer* server = WindowServer::sharedIfAny()) server->windowDidChange(*this);
}

std::vector<Window*> Window::allWindows() {
    platform::assertMainThread();
    std::lock_guard lock(registry().mutex);
    std::vector<Window*> all;
    for (const auto& [number, window] : registry().windows) all.push_back(window);
    return all;
}

void Window::setTitle(std::string title) {
    platform::assertMainThread();
    title_ = std::move(title);
    changed();
}

void Window::setFrame(Rect frame, bool displayNow) {
    platform::assertMainThread();
    const Rect old = frame_;
    frame_ = Rect(frame.origin, {cleanLength(frame.size.width), cleanLength(frame.size.height)});
    // A move alone leaves the content as it is: the server composites the surface at the new
    // place, as a desktop does, so a window that follows the pointer is not redrawn for it.
    if (contentView_ && contentView_->frame() != Rect(Point{}, frame_.size))
        contentView_->setFrame(Rect(Point{}, frame_.size));
    changed();
    if (displayNow) display();
    if (old == frame_) return;
    // The pointer passes through a window that ignores the mouse, so where it stands, and whether
    // it shows, change no tracking area's state (the overlay follows the pointer on every move).
    if (!ignoresMouse_) PointerTracking::setNeedsUpdate();
    if (old.origin != frame_.origin) NotificationCenter::defaultCenter().post(kDidMoveNotification, this);
    if (old.size != frame_.size) NotificationCenter::defaultCenter().post(kDidResizeNotification, this);
}

void Window::setFrameOrigin(Point origin) { setFrame(Rect(origin, frame_.size)); }

void Window::center() {
    platform::assertMainThread();
    std::vector<Screen> screens = ScreenList::current();
    const Rect area = screens.empty() ? ScreenList::primaryFrame() : screens.front().visibleFrame;
    const double x = area.minX() + (area.width() - frame_.width()) / 2;
    const double y = area.minY() + (area.height() - frame_.height()) * 2 / 3;
    setFrameOrigin(Point{std::round(x), std::round(y)});
}

void Window::setContentSize(Size size) { setFrame(Rect(frame_.origin, size)); }

void Window::setLevel(int level) {
    platform::assertMainThread();
    level_ = level;
    changed();
}

void Window::setAlphaValue(double alpha) {
    platform::assertMainThread();
    alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    changed();
}

void Window::animateAlphaValue(double target, TimeInterval duration, AlphaAnimator::Completion completion) {
    platform::assertMainThread();
    alphaAnimator_.animate(target, duration, [this, completion = std::move(completion)](bool finished) {
        if (completion) completion(finished);
        if (alphaObserver_) {
            AlphaAnimator::Completion observer = alphaObserver_;  // it may replace itself
            observer(finished);
        }
    });
}

void Window::setAlphaAnimationObserver(AlphaAnimator::Completion observer) { alphaObserver_ = std::move(observer); }

void Window::setOpaque(bool opaque) {
    platform::assertMainThread();
    opaque_ = opaque;
    scheduleDisplay();
}

void Window::setBackgroundColor(Color color) {
    platform::assertMainThread();
    background_ = color;
    scheduleDisplay();
}

void Window::setHasShadow(bool shadow) {
    platform::assertMainThread();
    shadow_ = shadow;
    changed();
}

void Window::setIgnoresMouseEvents(bool ignores) {
    platform::assertMainThread();
    ignoresMouse_ = ignores;
    changed();
    PointerTracking::setNeedsUpdate();
}

void Window::orderFront() {
    platform::assertMainThread();
    visible_ = true;
    if (WindowServer* server = WindowServer::sharedIfAny()) server->orderFront(*this);
    scheduleDisplay();
    if (!ignoresMouse_) PointerTracking::setNeedsUpdate();
}

void Window::orderOut() {
    platform::assertMainThread();
    visible_ = false;
    if (WindowServer* server = WindowServer::sharedIfAny()) server->orderOut(*this);
    if (contentView_) PointerTracking::windowDidOrderOut(*contentView_);
    // What lay beneath may be under the pointer now, unless the pointer passed through.
    if (!ignoresMouse_) PointerTracking::setNeedsUpdate();
}

void Window::close() {
    platform::assertMainThread();
    makeFirstResponder(nullptr);
    if (delegate_) delegate_->windowWillClose(*this);
    NotificationCenter::defaultCenter().post(kWillCloseNotification, this);
    orderOut();
}

void Window::performClose() {
    platform::assertMainThread();
    if (delegate_ && !delegate_->windowShouldClose(*this)) return;
    close();
}

void Window::setInLiveResize(bool live) {
    platform::assertMainThread();
    if (live == liveResize_) return;
    liveResize_ = live;
    if (!live) NotificationCenter::defaultCenter().post(kDidEndLiveResizeNotification, this);
}

void Window::makeKeyWindow() {
    platform::assertMainThread();
    if (!canBecomeKeyWindow()) return;
    WindowServer* server = WindowServer::sharedIfAny();
    const Window* before = server ? server->keyWindow() : nullptr;
    Window* resigning = before && before != this ? withNumber(before->windowNumber()) : nullptr;
    if (server) server->setKeyWindow(this);
    if (resigning && resigning->delegate_) resigning->delegate_->windowDidResignKey(*resigning);
    PointerTracking::setNeedsUpdate();
}

Responder* Window::firstResponder() const {
    platform::assertMainThread();
    if (auto object = firstResponder_.lock()) {
        auto* view = dynamic_cast<View*>(object.get());
        if (view && view->window() == this) return view;
    }
    return const_cast<Window*>(this);
}

bool Window::makeFirstResponder(Responder* responder) {
    platform::assertMainThread();
    auto* view = dynamic_cast<View*>(responder);
    if (responder && responder != this &&
        (!view || view->window() != this || !(view->acceptsFirstResponder() || view->canBecomeKeyView())))
        return false;
    const std::shared_ptr<Object> previous = firstResponder_.lock();
    // Both show whether they have the focus.
    if (auto* before = dynamic_cast<View*>(firstResponder())) before->setNeedsDisplay();
    if (view) firstResponder_ = view->weak_from_this();
    else firstResponder_.reset();
    if (view) view->setNeedsDisplay();
    if (auto* old = dynamic_cast<Responder*>(previous.get()); old && old != view) old->didResignFirstResponder();
    return true;
}

bool Window::selectNextKeyView(bool backwards) {
    platform::assertMainThread();
    View* next = KeyViewLoop::next(*this, dynamic_cast<const View*>(firstResponder()), backwards);
    return next && makeFirstResponder(next);
}

void Window::keyDown(const Event& event) {
    platform::assertMainThread();
    const EventFlags flags = event.flags();
    if (event.integerValueField(kKeyboardEventKeycode) == kKeyCodeTab &&
        !(flags & (kEventFlagMaskCommand | kEventFlagMaskControl | kEventFlagMaskAlternate))) {
        selectNextKeyView((flags & kEventFlagMaskShift) != 0);
        return;
    }
    Responder::keyDown(event);
}

Point Window::locationOfEvent(const Event& event) const {
    platform::assertMainThread();
    const Point screen = ScreenList::screenPointOfFlipped(event.location());
    return {screen.x - frame_.origin.x, screen.y - frame_.origin.y};
}

bool Window::isKeyWindow() const {
    platform::assertMainThread();
    WindowServer* server = WindowServer::sharedIfAny();
    return server && server->keyWindow() == this;
}

void Window::setContentView(std::shared_ptr<View> view) {
    platform::assertMainThread();
    if (contentView_) contentView_->setWindow(nullptr);
    contentView_ = std::move(view);
    if (contentView_) {
        contentView_->removeFromSuperview();
        contentView_->setFrame(Rect(Point{}, frame_.size));
        contentView_->setWindow(this);
    }
    scheduleDisplay();
}

bool Window::viewsNeedDisplay() const {
    platform::assertMainThread();
    std::vector<const View*> pending;
    if (contentView_) pending.push_back(contentView_.get());
    while (!pending.empty()) {
        const View* v = pending.back();
        pending.pop_back();
        if (v->needsDisplay()) return true;
        for (const auto& subview : v->subviews()) pending.push_back(subview.get());
    }
    return false;
}

// The whole surface is drawn afresh: our windows are small, and an overlay redraws fully on
// every frame anyway.
void Window::display() {
    platform::assertMainThread();
    displayScheduled_ = false;
    int w = pixels(frame_.size.width), h = pixels(frame_.size.height);
    if (surface_.width() != w || surface_.height() != h) surface_ = Bitmap(w, h);
    Graphics g(surface_);
    g.setCompositeOperation(CompositeOperation::copy);
    g.setFillColor(opaque_ ? background_.withAlpha(1) : background_);
    g.fillRect(g.bounds());
    g.setCompositeOperation(CompositeOperation::sourceOver);
    if (contentView_) contentView_->displayTree(g);
    g.flush();
    if (WindowServer* server = WindowServer::sharedIfAny()) server->windowDidDisplay(*this);
}

void Window::displayIfNeeded() {
    platform::assertMainThread();
    int w = pixels(frame_.size.width), h = pixels(frame_.size.height);
    if (displayScheduled_ || viewsNeedDisplay() || surface_.width() != w || surface_.height() != h) display();
}

void Window::scheduleDisplay() {
    platform::assertMainThread();
    if (displayScheduled_) return;
    displayScheduled_ = true;
    // Common modes: like a main-queue block, in every mode.
    displayTimer_.startAt(Clock::current().now(), RunLoopMode::Common, [this](Timer& timer) {
        timer.disarm();  // kept for the next display
        if (displayScheduled_) displayIfNeeded();
    });
}

}  // namespace platform

namespace platform {

bool Window::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "frame") {
        const std::optional<Rect> frame = rectFromInterfaceValue(value);
        if (!frame) return false;
        setFrame(*frame);
        return true;
    }
    if (key == "title") {
        if (!value.isString()) return false;
        setTitle(*value.asString());
        return true;
    }
    return Responder::setProperty(key, value);
}

bool Window::addItem(std::shared_ptr<Object> item) {
    platform::assertMainThread();
    auto view = std::dynamic_pointer_cast<View>(item);
    if (!view || contentView()) return false;
    setContentView(std::move(view));
    return true;
}

}  // namespace platform
