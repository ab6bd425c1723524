#include "platform/x11/XWindowServer.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/Window.h"
#include "platform/x11/XScreenImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <string>

namespace platform::x11 {

XWindowServer::XWindowServer(XConnection& connection, unsigned long leader)
    : connection_(connection), leader_(leader) {}

XWindowServer::~XWindowServer() {
    xWindows_.clear();
    if (argbColormap_ != 0 && !connection_.isLost()) XFreeColormap(connection_.display(), argbColormap_);
}

XPixelFormat XWindowServer::pixelFormat() {
    Display* display = connection_.display();
    const int screen = DefaultScreen(display);
    XPixelFormat plain{DefaultVisual(display, screen), DefaultDepth(display, screen), CopyFromParent, false};
    const std::string selection = "_NET_WM_CM_S" + std::to_string(screen);
    if (XGetSelectionOwner(display, connection_.atom(selection.c_str())) == None) return plain;
    XVisualInfo info{};
    if (!XMatchVisualInfo(display, screen, 32, TrueColor, &info)) return plain;
    if (argbColormap_ == 0)
        argbColormap_ = XCreateColormap(display, DefaultRootWindow(display), info.visual, AllocNone);
    return XPixelFormat{info.visual, 32, argbColormap_, true};
}

XProgramWindow* XWindowServer::xWindowOf(const Window& window) const {
    auto it = xWindows_.find(&window);
    return it == xWindows_.end() ? nullptr : it->second.get();
}

unsigned long XWindowServer::ownerOf(const Window& window) const {
    if (!window.isModalPanel()) return 0;
    // The managed window the user worked in (the preferences), else the program as a whole.
    const Window* key = keyWindow();
    const XProgramWindow* keyX = key && key != &window ? xWindowOf(*key) : nullptr;
    return keyX && keyX->isManaged() && keyX->isMapped() ? keyX->id() : leader_;
}

void XWindowServer::windowDidChange(const Window& window) {
    platform::assertMainThread();
    XProgramWindow* xWindow = xWindowOf(window);
    const int levelBefore = xWindow ? xWindow->level() : window.level();
    stack_.update(window);
    if (!xWindow) return;
    if (xWindow->follow(window)) xWindow->draw(window);
    if (levelBefore != window.level()) restack();
}

void XWindowServer::orderFront(Window& window) {
    platform::assertMainThread();
    stack_.orderFront(window);
    if (connection_.isLost()) return;
    XProgramWindow* xWindow = xWindowOf(window);
    if (!xWindow) {
        auto made = std::make_unique<XProgramWindow>(connection_, pixelFormat(), window, leader_, ownerOf(window));
        xWindow = made.get();
        xWindows_[&window] = std::move(made);
    }
    xWindow->follow(window);
    // What the window showed last, until its views draw again at the end of this pass.
    xWindow->draw(window);
    xWindow->map();
    if (xWindow->isManaged()) xWindow->raise();
    restack();
}

void XWindowServer::orderOut(const Window& window) {
    platform::assertMainThread();
    stack_.orderOut(window);
    if (XProgramWindow* xWindow = xWindowOf(window)) xWindow->unmap();
}

void XWindowServer::windowWillClose(const Window& window) {
    platform::assertMainThread();
    stack_.remove(window);
    xWindows_.erase(&window);
}

void XWindowServer::setKeyWindow(const Window* window) {
    platform::assertMainThread();
    stack_.setKeyWindow(window);
    // A titled window takes the keyboard; another (the about box, a bubble) only while the
    // keyboard is the program's already, so that a floating window made key never takes it from
    // the application the user works in.
    XProgramWindow* xWindow = window ? xWindowOf(*window) : nullptr;
    if (xWindow && (xWindow->isManaged() || focusIsOurs())) xWindow->focus();
}

const Window* XWindowServer::keyWindow() const { return stack_.keyWindow(); }

void XWindowServer::windowDidDisplay(const Window& window) {
    platform::assertMainThread();
    if (XProgramWindow* xWindow = xWindowOf(window)) xWindow->draw(window);
}

bool XWindowServer::focusIsOurs() const {
    if (connection_.isLost()) return false;
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection_.display(), &focus, &revert);
    if (focus == leader_) return true;
    for (const auto& [window, xWindow] : xWindows_)
        if (xWindow->id() == focus) return true;
    return false;
}

void XWindowServer::restack() {
    platform::assertMainThread();
    if (connection_.isLost()) return;
    const std::vector<WindowStack::Entry> entries = stack_.frontToBack();
    // Back to front: each raise puts that window on top of all.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (XProgramWindow* xWindow = xWindowOf(*it->window); xWindow && !xWindow->isManaged()) xWindow->raise();
    XFlush(connection_.display());
}

std::vector<WindowInfo> XWindowServer::windowList() const { return stack_.windowList(); }

std::optional<WindowInfo> XWindowServer::windowAtPoint(Point screenPoint) const {
    return stack_.windowAtPoint(screenPoint);
}

Bitmap XWindowServer::composite(const Rect& screenRect) const {
    const double top = ScreenList::primaryFrame().height() - screenRect.maxY();
    std::optional<Bitmap> image;
    if (!connection_.isLost())
        image = XScreenImage::capture(
            connection_.display(), static_cast<int>(std::floor(screenRect.minX())), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(screenRect.width())), static_cast<int>(std::ceil(screenRect.height())));
    return image ? std::move(*image) : Bitmap(0, 0);
}

bool XWindowServer::snapshot(const std::string& path) const {
    if (connection_.isLost()) return false;
    const std::optional<Bitmap> image = XScreenImage::capture(connection_.display());
    return image && image->writePNG(path);
}

}  // namespace platform::x11
