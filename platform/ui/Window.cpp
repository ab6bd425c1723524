#include "platform/ui/Window.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"
#include "platform/ui/WindowServer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

std::atomic<int> nextWindowNumber{1};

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

Window::Window(Rect frame, ProcessID ownerPid)
    : number_(nextWindowNumber++), ownerPid_(ownerPid), self_(std::make_shared<Window*>(this)) {
    frame_ = Rect(frame.origin, {cleanLength(frame.size.width), cleanLength(frame.size.height)});
}

Window::~Window() {
    self_.reset();
    if (WindowServer* server = WindowServer::sharedIfAny()) server->windowWillClose(*this);
    if (contentView_) contentView_->setWindow(nullptr);
}

void Window::changed() {
    if (WindowServer* server = WindowServer::sharedIfAny()) server->windowDidChange(*this);
}

void Window::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void Window::setFrame(Rect frame, bool displayNow) {
    frame_ = Rect(frame.origin, {cleanLength(frame.size.width), cleanLength(frame.size.height)});
    if (contentView_) contentView_->setFrame(Rect(Point{}, frame_.size));
    changed();
    if (displayNow) display();
}

void Window::setFrameOrigin(Point origin) { setFrame(Rect(origin, frame_.size)); }

void Window::setContentSize(Size size) { setFrame(Rect(frame_.origin, size)); }

void Window::setLevel(int level) {
    level_ = level;
    changed();
}

void Window::setAlphaValue(double alpha) {
    alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    changed();
}

void Window::setOpaque(bool opaque) {
    opaque_ = opaque;
    scheduleDisplay();
}

void Window::setBackgroundColor(Color color) {
    background_ = color;
    scheduleDisplay();
}

void Window::setHasShadow(bool shadow) {
    shadow_ = shadow;
    changed();
}

void Window::setIgnoresMouseEvents(bool ignores) {
    ignoresMouse_ = ignores;
    changed();
}

void Window::orderFront() {
    visible_ = true;
    if (WindowServer* server = WindowServer::sharedIfAny()) server->orderFront(*this);
    scheduleDisplay();
}

void Window::orderOut() {
    visible_ = false;
    if (WindowServer* server = WindowServer::sharedIfAny()) server->orderOut(*this);
}

void Window::makeKeyWindow() {
    if (!canBecomeKeyWindow()) return;
    if (WindowServer* server = WindowServer::sharedIfAny()) server->setKeyWindow(this);
}

bool Window::isKeyWindow() const {
    WindowServer* server = WindowServer::sharedIfAny();
    return server && server->keyWindow() == this;
}

void Window::setContentView(std::shared_ptr<View> view) {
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
}

void Window::displayIfNeeded() {
    int w = pixels(frame_.size.width), h = pixels(frame_.size.height);
    if (displayScheduled_ || viewsNeedDisplay() || surface_.width() != w || surface_.height() != h)
        display();
}

void Window::scheduleDisplay() {
    if (displayScheduled_) return;
    displayScheduled_ = true;
    std::weak_ptr<Window*> weak = self_;
    RunLoop::main().perform([weak] {
        if (auto self = weak.lock()) {
            if ((*self)->displayScheduled_) (*self)->displayIfNeeded();
        }
    });
}

}  // namespace platform
