#include "platform/x11/XProgramWindow.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/TitleBar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform::x11 {

namespace {

// The window's frame in root coordinates (y down), whole pixels, never empty (X has no empty
// windows; an empty frame shows nothing through its shape).
Rect rootRectOf(const platform::Window& window) {
    const Rect frame = window.frame();
    const double top = ScreenList::primaryFrame().height() - frame.maxY();
    return Rect(std::round(frame.minX()), std::round(top), std::max(1.0, std::ceil(frame.width())),
                std::max(1.0, std::ceil(frame.height())));
}

// Motif's hints, which every window manager reads: no decorations, as the window draws its own
// title bar.
struct MotifHints {
    unsigned long flags = 2;  // decorations given
    unsigned long functions = 0;
    unsigned long decorations = 0;
    long inputMode = 0;
    unsigned long status = 0;
};

}  // namespace

bool XProgramWindow::isTitled(const platform::Window& window) {
    const View* content = window.contentView();
    if (!content) return false;
    if (dynamic_cast<const TitleBar*>(content)) return true;
    return std::any_of(content->subviews().begin(), content->subviews().end(),
                       [](const auto& view) { return dynamic_cast<const TitleBar*>(view.get()) != nullptr; });
}

bool XProgramWindow::isManaged(const platform::Window& window) { return isTitled(window) || window.isModalPanel(); }

XProgramWindow::XProgramWindow(XConnection& connection, const XPixelFormat& format, const platform::Window& window,
                               XID leader, XID owner)
    : connection_(connection), format_(format), managed_(isManaged(window)), modal_(window.isModalPanel()) {
    Display* display = connection_.display();
    rootRect_ = rootRectOf(window);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = managed_ ? False : True;
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = format_.colormap;
    id_ = XCreateWindow(display, DefaultRootWindow(display), static_cast<int>(rootRect_.minX()),
                        static_cast<int>(rootRect_.minY()), static_cast<unsigned>(rootRect_.width()),
                        static_cast<unsigned>(rootRect_.height()), 0, format_.depth, InputOutput,
                        static_cast<Visual*>(format_.visual),
                        CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWColormap, &attributes);

    setProperty32("_NET_WM_PID", "CARDINAL", {static_cast<unsigned long>(getpid())});
    XClassHint hint{const_cast<char*>("stillpress"), const_cast<char*>("Stillpress")};
    XSetClassHint(display, id_, &hint);
    if (leader != 0) setProperty32("WM_CLIENT_LEADER", "WINDOW", {leader});
    const char* type = modal_                                                     ? "_NET_WM_WINDOW_TYPE_DIALOG"
                       : managed_                                                 ? "_NET_WM_WINDOW_TYPE_NORMAL"
                       : window.ignoresMouseEvents()                              ? "_NET_WM_WINDOW_TYPE_NOTIFICATION"
                       : window.level() >= windowLevel(WindowLevelKey::popUpMenu) ? "_NET_WM_WINDOW_TYPE_POPUP_MENU"
                                                                                  : "_NET_WM_WINDOW_TYPE_UTILITY";
    setProperty32("_NET_WM_WINDOW_TYPE", "ATOM", {connection_.atom(type)});
    if (managed_) {
        const MotifHints motif;
        const Atom motifAtom = connection_.atom("_MOTIF_WM_HINTS");
        XChangeProperty(display, id_, motifAtom, motifAtom, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&motif), 5);
        XSizeHints size{};
        size.flags = USPosition | PPosition | PSize;
        size.x = static_cast<int>(rootRect_.minX());
        size.y = static_cast<int>(rootRect_.minY());
        size.width = static_cast<int>(rootRect_.width());
        size.height = static_cast<int>(rootRect_.height());
        XSetWMNormalHints(display, id_, &size);
        XWMHints wmHints{};
        wmHints.flags = InputHint | StateHint | (leader != 0 ? WindowGroupHint : 0);
        wmHints.input = window.canBecomeKeyWindow() ? True : False;
        wmHints.initial_state = NormalState;
        wmHints.window_group = leader;
        XSetWMHints(display, id_, &wmHints);
        if (modal_ && owner != 0) XSetTransientForHint(display, id_, owner);
    }
    setTitle(window.title());
    clickThrough_ = !window.ignoresMouseEvents();  // so that the first follow sets it
    setClickThrough(window.ignoresMouseEvents());
    setAbove(managed_ && window.level() > windowLevel(WindowLevelKey::normal));
    alpha_ = window.alphaValue();
    level_ = window.level();
}

XProgramWindow::~XProgramWindow() {
    if (connection_.isLost()) return;
    Display* display = connection_.display();
    XDestroyWindow(display, id_);
    XFlush(display);
}

bool XProgramWindow::follow(const platform::Window& window) {
    if (connection_.isLost()) return false;
    Display* display = connection_.display();
    const Rect rect = rootRectOf(window);
    if (rect != rootRect_) {
        if (rect.size == rootRect_.size)
            XMoveWindow(display, id_, static_cast<int>(rect.minX()), static_cast<int>(rect.minY()));
        else
            XMoveResizeWindow(display, id_, static_cast<int>(rect.minX()), static_cast<int>(rect.minY()),
                              static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()));
        rootRect_ = rect;
    }
    if (window.title() != title_) setTitle(window.title());
    setClickThrough(window.ignoresMouseEvents());
    setAbove(managed_ && window.level() > windowLevel(WindowLevelKey::normal));
    XFlush(display);
    level_ = window.level();
    const bool faded = window.alphaValue() != alpha_;
    alpha_ = window.alphaValue();
    return faded;
}

void XProgramWindow::draw(const platform::Window& window) {
    if (connection_.isLost()) return;
    const Bitmap& surface = window.surface();
    const int width = surface.width(), height = surface.height();
    if (width == 0 || height == 0) return;
    Display* display = connection_.display();
    alpha_ = window.alphaValue();
    const auto fade = static_cast<uint32_t>(std::lround(std::clamp(alpha_, 0.0, 1.0) * 255));
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const size_t maskRow = static_cast<size_t>(width + 7) / 8;
    std::vector<uint8_t> mask(format_.blended ? 0 : maskRow * static_cast<size_t>(height));
    bool whole = true;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(surface.data() + static_cast<size_t>(y) * surface.bytesPerRow());
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (format_.blended) {
                // Premultiplied, as compositing managers take it, and faded as a whole.
                if (fade == 255) {
                    out[x] = p;
                } else {
                    uint32_t faded = 0;
                    for (int shift = 0; shift < 32; shift += 8) faded |= (((p >> shift) & 0xffu) * fade / 255) << shift;
                    out[x] = faded;
                }
                continue;
            }
            // Without a compositing manager nothing blends: a faded window shows whole until it
            // has faded out, and the pixels at least half covered make its shape.
            if (a < 128 || fade == 0) {
                out[x] = 0;
                whole = false;
                continue;
            }
            // Shown whole: the colour without its premultiplication.
            uint32_t plain = 0xff000000u;
            for (int shift = 0; shift < 24; shift += 8) plain |= ((((p >> shift) & 0xffu) * 255 + a / 2) / a) << shift;
            out[x] = plain;
            mask[static_cast<size_t>(y) * maskRow + static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(1u << (x % 8));
        }
    }
    XImage* image = XCreateImage(display, static_cast<Visual*>(format_.visual), static_cast<unsigned>(format_.depth),
                                 ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, width * 4);
    if (!image) return;
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const Pixmap pixmap = XCreatePixmap(display, id_, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                        static_cast<unsigned>(format_.depth));
    // A context of the pixmap's depth, made for this drawing alone: nothing of it stays on the
    // client's side should the server go away.
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    image->data = nullptr;  // ours, not Xlib's to free
    XDestroyImage(image);
    // The window keeps the pixmap as its background; ours goes.
    XSetWindowBackgroundPixmap(display, id_, pixmap);
    XFreePixmap(display, pixmap);
    if (!format_.blended) shapeTo(mask, whole, width, height);
    XClearWindow(display, id_);
    XFlush(display);
}

void XProgramWindow::shapeTo(const std::vector<uint8_t>& mask, bool whole, int width, int height) {
    Display* display = connection_.display();
    if (whole) {
        if (shaped_) XShapeCombineMask(display, id_, ShapeBounding, 0, 0, None, ShapeSet);
        shaped_ = false;
        mask_.clear();
        return;
    }
    if (shaped_ && mask == mask_) return;
    const Pixmap bitmap = XCreateBitmapFromData(display, id_, reinterpret_cast<const char*>(mask.data()),
                                                static_cast<unsigned>(width), static_cast<unsigned>(height));
    XShapeCombineMask(display, id_, ShapeBounding, 0, 0, bitmap, ShapeSet);
    XFreePixmap(display, bitmap);
    shaped_ = true;
    mask_ = mask;
}

void XProgramWindow::setTitle(const std::string& title) {
    Display* display = connection_.display();
    title_ = title;
    XStoreName(display, id_, title.c_str());
    XChangeProperty(display, id_, connection_.atom("_NET_WM_NAME"), connection_.atom("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
}

void XProgramWindow::setClickThrough(bool clickThrough) {
    if (clickThrough == clickThrough_) return;
    clickThrough_ = clickThrough;
    Display* display = connection_.display();
    if (clickThrough) XShapeCombineRectangles(display, id_, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    else XShapeCombineMask(display, id_, ShapeInput, 0, 0, None, ShapeSet);
}

void XProgramWindow::setAbove(bool above) {
    if (above == above_) return;
    above_ = above;
    Display* display = connection_.display();
    const Atom state = connection_.atom("_NET_WM_STATE");
    const Atom aboveAtom = connection_.atom("_NET_WM_STATE_ABOVE");
    if (!mapped_) {
        std::vector<unsigned long> states;
        if (modal_) states.push_back(connection_.atom("_NET_WM_STATE_MODAL"));
        if (above) states.push_back(aboveAtom);
        if (states.empty()) XDeleteProperty(display, id_, state);
        else setProperty32("_NET_WM_STATE", "ATOM", states);
        return;
    }
    // A mapped window asks the window manager.
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = id_;
    message.xclient.message_type = state;
    message.xclient.format = 32;
    message.xclient.data.l[0] = above ? 1 : 0;
    message.xclient.data.l[1] = static_cast<long>(aboveAtom);
    message.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
}

void XProgramWindow::setProperty32(const char* name, const char* type, const std::vector<unsigned long>& values) {
    XChangeProperty(connection_.display(), id_, connection_.atom(name), connection_.atom(type), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void XProgramWindow::map() {
    if (mapped_ || connection_.isLost()) return;
    mapped_ = true;
    XMapWindow(connection_.display(), id_);
    XFlush(connection_.display());
}

void XProgramWindow::unmap() {
    if (!mapped_ || connection_.isLost()) return;
    mapped_ = false;
    XUnmapWindow(connection_.display(), id_);
    XFlush(connection_.display());
}

void XProgramWindow::raise() {
    if (!mapped_ || connection_.isLost()) return;
    XRaiseWindow(connection_.display(), id_);
}

void XProgramWindow::focus() {
    if (!mapped_ || connection_.isLost()) return;
    XSetInputFocus(connection_.display(), id_, RevertToPointerRoot, CurrentTime);
    XFlush(connection_.display());
}

}  // namespace platform::x11
