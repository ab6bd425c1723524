#include "platform/x11/XTrayIcons.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/StatusItem.h"
#include "platform/x11/StatusItemRemote.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace platform::x11 {

namespace {

// The bar's colour, as the item's own window has it.
const Color kBarColour = Color::white(0.96);
constexpr long kRequestDock = 0;
constexpr long kXEmbedMapped = 1;

std::unique_ptr<XConnection> connect(const std::string& display) {
    std::string error;
    std::unique_ptr<XConnection> connection = XConnection::open(display, error);
    if (!connection) throw std::runtime_error(error);
    return connection;
}

}  // namespace

struct XTrayIcons::Icon {
    std::weak_ptr<StatusItem> item;
    unsigned long window = 0;  // event thread
    Bitmap picture{1, 1};      // event thread
};

unsigned long XTrayIcons::trayOf(XConnection& connection) {
    Display* display = connection.display();
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, connection.atom(name.c_str()));
}

XTrayIcons::XTrayIcons(const std::string& display, StatusItemHost& fallback)
    : fallback_(fallback),
      connection_(connect(display)),
      token_(std::make_shared<XTrayIcons*>(this)),
      thread_(*connection_, [this](XEvent& event) { handle(event); }) {
    thread_.performAndWait([this] {
        Display* x = connection_->display();
        tray_ = trayOf(*connection_);
        // Its going away is heard as the window's destruction.
        if (tray_ != 0) XSelectInput(x, tray_, StructureNotifyMask);
        XFlush(x);
    });
}

XTrayIcons::~XTrayIcons() {
    token_.reset();
    thread_.performAndWait([this] {
        if (connection_->isLost()) return;
        for (const auto& [window, icon] : byWindow_) XDestroyWindow(connection_->display(), window);
        XFlush(connection_->display());
        byWindow_.clear();
    });
}

void XTrayIcons::itemNeedsDisplay(StatusItem& item) {
    platform::assertMainThread();
    if (fallback_.tookOver()) {
        fallback_.host().itemNeedsDisplay(item);
        return;
    }
    std::shared_ptr<Icon>& icon = icons_[&item];
    const bool first = !icon;
    if (first) {
        icon = std::make_shared<Icon>();
        icon->item = item.weak_from_this();
    }
    Bitmap picture = StatusItemRemote::picture(item, kBarColour);
    thread_.perform([this, icon, first, picture = std::move(picture)]() mutable {
        icon->picture = std::move(picture);
        if (first) dock(icon);
        else paint(*icon);
    });
}

void XTrayIcons::itemDidLeave(const StatusItem& item) {
    platform::assertMainThread();
    if (fallback_.tookOver()) {
        fallback_.host().itemDidLeave(item);
        return;
    }
    const auto it = icons_.find(&item);
    if (it == icons_.end()) return;
    std::shared_ptr<Icon> icon = it->second;
    icons_.erase(it);
    thread_.perform([this, icon] {
        if (icon->window == 0 || connection_->isLost()) return;
        byWindow_.erase(icon->window);
        XDestroyWindow(connection_->display(), icon->window);
        XFlush(connection_->display());
    });
}

void XTrayIcons::dock(const std::shared_ptr<Icon>& docked) {
    Icon& icon = *docked;
    Display* display = connection_->display();
    if (connection_->isLost() || tray_ == 0) return;
    XSetWindowAttributes attributes{};
    attributes.event_mask =
        ButtonPressMask | EnterWindowMask | LeaveWindowMask | PointerMotionMask | StructureNotifyMask;
    icon.window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(icon.picture.width()),
                                static_cast<unsigned>(icon.picture.height()), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWEventMask, &attributes);
    const long info[2] = {0, kXEmbedMapped};
    XChangeProperty(display, icon.window, connection_->atom("_XEMBED_INFO"), connection_->atom("_XEMBED_INFO"), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(info), 2);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, icon.window, connection_->atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XClassHint hint{const_cast<char*>("stillpress"), const_cast<char*>("Stillpress")};
    XSetClassHint(display, icon.window, &hint);
    XSizeHints size{};
    size.flags = PMinSize | PBaseSize;
    size.min_width = size.base_width = icon.picture.width();
    size.min_height = size.base_height = icon.picture.height();
    XSetWMNormalHints(display, icon.window, &size);
    paint(icon);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = tray_;
    request.xclient.message_type = connection_->atom("_NET_SYSTEM_TRAY_OPCODE");
    request.xclient.format = 32;
    request.xclient.data.l[0] = CurrentTime;
    request.xclient.data.l[1] = kRequestDock;
    request.xclient.data.l[2] = static_cast<long>(icon.window);
    XSendEvent(display, tray_, False, NoEventMask, &request);
    XFlush(display);
    byWindow_[icon.window] = docked;
}

void XTrayIcons::paint(Icon& icon) {
    Display* display = connection_->display();
    if (connection_->isLost() || icon.window == 0) return;
    XWindowAttributes shown{};
    if (!XGetWindowAttributes(display, icon.window, &shown)) return;
    const int width = std::max(1, shown.width), height = std::max(1, shown.height);
    // The picture centred on the bar's colour, whatever size the tray gave the icon.
    const uint32_t bar = 0xff000000u | (static_cast<uint32_t>(kBarColour.red * 255) << 16) |
                         (static_cast<uint32_t>(kBarColour.green * 255) << 8) |
                         static_cast<uint32_t>(kBarColour.blue * 255);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), bar);
    const int left = (width - icon.picture.width()) / 2, top = (height - icon.picture.height()) / 2;
    for (int y = 0; y < icon.picture.height(); ++y) {
        if (y + top < 0 || y + top >= height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(
            icon.picture.data() + static_cast<size_t>(y) * static_cast<size_t>(icon.picture.bytesPerRow()));
        for (int x = 0; x < icon.picture.width(); ++x)
            if (x + left >= 0 && x + left < width)
                pixels[static_cast<size_t>(y + top) * static_cast<size_t>(width) + static_cast<size_t>(x + left)] =
                    row[x];
    }
    XImage* image = XCreateImage(display, shown.visual, static_cast<unsigned>(shown.depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 32, width * 4);
    if (!image) return;
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const Pixmap pixmap = XCreatePixmap(display, icon.window, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), static_cast<unsigned>(shown.depth));
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    image->data = nullptr;  // ours, not Xlib's to free
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display, icon.window, pixmap);
    XFreePixmap(display, pixmap);
    XClearWindow(display, icon.window);
    XFlush(display);
}

void XTrayIcons::handle(XEvent& event) {
    if (event.type == DestroyNotify && event.xdestroywindow.window == tray_ && tray_ != 0) {
        tray_ = 0;
        trayLeft();
        return;
    }
    const auto it = byWindow_.find(event.xany.window);
    if (it == byWindow_.end()) return;
    const std::shared_ptr<Icon> icon = it->second;
    switch (event.type) {
        case ButtonPress: dispatch::asyncMain([item = icon->item] { StatusItemRemote::press(item); }); return;
        case EnterNotify:
        case MotionNotify: {
            // The item's own coordinates: y up from its bottom.
            const int y = event.type == EnterNotify ? event.xcrossing.y : event.xmotion.y;
            const int x = event.type == EnterNotify ? event.xcrossing.x : event.xmotion.x;
            XWindowAttributes shown{};
            XGetWindowAttributes(connection_->display(), icon->window, &shown);
            const double left = (shown.width - icon->picture.width()) / 2.0;
            const double top = (shown.height - icon->picture.height()) / 2.0;
            const Point inItem{x - left, icon->picture.height() - (y - top)};
            dispatch::asyncMain([item = icon->item, inItem] {
                if (const std::shared_ptr<StatusItem> shownItem = item.lock()) shownItem->trackPointer(inItem);
            });
            return;
        }
        case LeaveNotify:
            dispatch::asyncMain([item = icon->item] {
                if (const std::shared_ptr<StatusItem> shownItem = item.lock()) shownItem->trackPointer(std::nullopt);
            });
            return;
        case ConfigureNotify: paint(*icon); return;
        case ReparentNotify:
            // Put back on the root: the tray let it go.
            if (event.xreparent.parent == DefaultRootWindow(connection_->display())) trayLeft();
            return;
        default: return;
    }
}

void XTrayIcons::trayLeft() {
    dispatch::asyncMain([token = std::weak_ptr<XTrayIcons*>(token_)] {
        if (const std::shared_ptr<XTrayIcons*> icons = token.lock()) (*icons)->fallBack();
    });
}

void XTrayIcons::fallBack() {
    platform::assertMainThread();
    if (fallback_.tookOver()) return;
    std::vector<std::weak_ptr<StatusItem>> items;
    for (const auto& [key, icon] : icons_) items.push_back(icon->item);
    icons_.clear();
    thread_.perform([this] {
        if (connection_->isLost()) return;
        for (const auto& [window, icon] : byWindow_) XDestroyWindow(connection_->display(), window);
        byWindow_.clear();
        XFlush(connection_->display());
    });
    fallback_.takeOver(items, "the system tray went away");
}

}  // namespace platform::x11
