#include "platform/x11/XClipboard.h"

#include "platform/foundation/SystemLog.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform::x11 {

namespace {

struct Naming {
    std::string_view type;
    std::vector<std::string_view> targets;  // the preferred first
};

// Types with names of their own on X; every other type goes under its own name.
const std::vector<Naming>& namings() {
    static const std::vector<Naming> table = {
        {Pasteboard::kStringType, {"UTF8_STRING", "text/plain;charset=utf-8"}},
        {"public.html", {"text/html"}},
        {"public.rtf", {"text/rtf"}},
        {"public.png", {"image/png"}},
    };
    return table;
}

// What other clients offer besides their data: the selection protocol's own targets, and
// older names of text that the UTF-8 ones stand for.
bool isProtocolTarget(std::string_view target) { return target.find_first_of("./") == std::string_view::npos; }

// One property's worth of bytes, read and deleted; the type it was sent as.
std::optional<Data> takeProperty(Display* display, Window window, Atom property, Atom& type) {
    Data data;
    long offset = 0;
    for (;;) {
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* bytes = nullptr;
        if (XGetWindowProperty(display, window, property, offset, 1 << 16, False, AnyPropertyType, &type, &format,
                               &count, &remaining, &bytes) != Success)
            return std::nullopt;
        // Xlib hands 32-bit items as longs.
        const size_t itemSize = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        if (bytes) {
            if (data.size() + count * itemSize > XClipboard::kLongestData) {
                XFree(bytes);
                return std::nullopt;
            }
            data.insert(data.end(), bytes, bytes + count * itemSize);
            XFree(bytes);
        }
        offset += static_cast<long>(count * static_cast<size_t>(format) / 32);
        if (remaining == 0 || count == 0) break;
    }
    XDeleteProperty(display, window, property);
    return data;
}

}  // namespace

struct XClipboard::Read {
    Atom target = 0;
    bool incremental = false;
    bool done = false;
    Data data;
    std::optional<Data> result;
};

std::vector<std::string> XClipboard::targetsOf(std::string_view type) {
    for (const Naming& naming : namings())
        if (naming.type == type) return {naming.targets.begin(), naming.targets.end()};
    return {std::string(type)};
}

std::optional<std::string> XClipboard::typeOf(std::string_view target) {
    for (const Naming& naming : namings())
        if (std::find(naming.targets.begin(), naming.targets.end(), target) != naming.targets.end())
            return std::string(naming.type);
    if (isProtocolTarget(target)) return std::nullopt;
    return std::string(target);
}

std::unique_ptr<XConnection> XClipboard::connect(const std::string& display) {
    std::string error;
    std::unique_ptr<XConnection> connection = XConnection::open(display, error);
    if (!connection) throw std::runtime_error(error);
    return connection;
}

XClipboard::XClipboard(const std::string& display)
    : connection_(connect(display)), thread_(*connection_, [this](XEvent& event) { handle(event); }) {
    connection_->setLostHandler([this] { finishRead(std::nullopt); });
    thread_.performAndWait([this] { start(); });
    if (fixesEventBase_ < 0) throw std::runtime_error("the X server at " + display + " has no XFixes");
}

XClipboard::~XClipboard() {
    thread_.performAndWait([this] {
        if (window_ != 0 && !connection_->isLost()) {
            XDestroyWindow(connection_->display(), window_);
            XFlush(connection_->display());
        }
    });
}

void XClipboard::start() {
    Display* display = connection_->display();
    int error = 0;
    if (!XFixesQueryExtension(display, &fixesEventBase_, &error)) {
        fixesEventBase_ = -1;
        return;
    }
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, 0);
    XSelectInput(display, window_, PropertyChangeMask);
    clipboard_ = connection_->atom("CLIPBOARD");
    targets_ = connection_->atom("TARGETS");
    incremental_ = connection_->atom("INCR");
    property_ = connection_->atom("STILLPRESS_CLIPBOARD");
    atomType_ = XA_ATOM;
    XFixesSelectSelectionInput(display, window_, clipboard_,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XFlush(display);
}

int64_t XClipboard::changeCount() const {
    MutexLock lock(mutex_);
    return changeCount_;
}

int64_t XClipboard::clearContents() {
    int64_t count = 0;
    {
        MutexLock lock(mutex_);
        items_.clear();
        owned_ = true;
        count = ++changeCount_;
    }
    thread_.perform([this] {
        Display* display = connection_->display();
        if (connection_->isLost()) return;
        claimSerial_ = NextRequest(display);
        XSetSelectionOwner(display, clipboard_, window_, CurrentTime);
        XFlush(display);
    });
    return count;
}

void XClipboard::setData(std::string_view type, Data data) {
    if (type.empty()) return;
    MutexLock lock(mutex_);
    // Data set after the selection went to another client belongs to nobody's clipboard.
    if (!owned_) return;
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == type; });
    if (it != items_.end()) it->second = std::move(data);
    else items_.emplace_back(std::string(type), std::move(data));
}

std::vector<std::string> XClipboard::types() const {
    {
        MutexLock lock(mutex_);
        if (owned_) {
            std::vector<std::string> types;
            for (const auto& item : items_) types.push_back(item.first);
            return types;
        }
    }
    std::vector<std::string> types;
    for (const std::string& target : offeredTargets()) {
        const std::optional<std::string> type = typeOf(target);
        if (type && std::find(types.begin(), types.end(), *type) == types.end()) types.push_back(*type);
    }
    return types;
}

std::vector<std::string> XClipboard::offeredTargets() const {
    const std::optional<Data> offered = convert("TARGETS");
    std::vector<std::string> targets;
    if (!offered) return targets;
    const size_t count = offered->size() / sizeof(long);
    for (size_t i = 0; i < count; ++i) {
        long atom = 0;
        std::memcpy(&atom, offered->data() + i * sizeof(long), sizeof atom);
        thread_.performAndWait([&] {
            if (connection_->isLost()) return;
            if (char* name = XGetAtomName(connection_->display(), static_cast<Atom>(atom))) {
                targets.emplace_back(name);
                XFree(name);
            }
        });
    }
    return targets;
}

std::optional<Data> XClipboard::dataForType(std::string_view type) const {
    {
        MutexLock lock(mutex_);
        if (owned_) {
            const auto it =
                std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == type; });
            if (it == items_.end()) return std::nullopt;
            return it->second;
        }
    }
    // Only what the owner offers is asked for: some owners answer any target with their data.
    const std::vector<std::string> offered = offeredTargets();
    for (const std::string& target : targetsOf(type)) {
        if (!offered.empty() && std::find(offered.begin(), offered.end(), target) == offered.end()) continue;
        if (std::optional<Data> data = convert(target)) return data;
    }
    return std::nullopt;
}

std::optional<Data> XClipboard::convert(const std::string& target) const {
    std::lock_guard reader(readerMutex_);
    if (connection_->isLost()) return std::nullopt;
    {
        std::lock_guard lock(readMutex_);
        read_ = std::make_unique<Read>();
    }
    thread_.perform([this, target] {
        Display* display = connection_->display();
        if (connection_->isLost()) return;
        Atom atom = connection_->atom(target.c_str());
        {
            std::lock_guard lock(readMutex_);
            if (!read_ || read_->done) return;
            read_->target = atom;
        }
        XDeleteProperty(display, window_, property_);
        XConvertSelection(display, clipboard_, atom, property_, window_, CurrentTime);
        XFlush(display);
    });
    std::unique_lock lock(readMutex_);
    readDone_.wait_for(lock, kReadTimeout, [&] { return read_->done; });
    std::optional<Data> result = read_->done ? std::move(read_->result) : std::nullopt;
    // A late answer finds no read and is dropped.
    read_.reset();
    return result;
}

void XClipboard::finishRead(std::optional<Data> data) {
    std::lock_guard lock(readMutex_);
    if (!read_ || read_->done) return;
    read_->result = std::move(data);
    read_->done = true;
    readDone_.notify_all();
}

void XClipboard::handle(XEvent& event) {
    if (event.type == fixesEventBase_ + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        // The program's own claims were counted when it cleared.
        if (notify.owner == window_) return;
        MutexLock lock(mutex_);
        ++changeCount_;
        return;
    }
    switch (event.type) {
        case SelectionClear:
            if (event.xselectionclear.serial >= claimSerial_) {
                MutexLock lock(mutex_);
                owned_ = false;
                items_.clear();
            }
            return;
        case SelectionRequest: answer(event); return;
        case SelectionNotify: received(event); return;
        case PropertyNotify:
            if (event.xproperty.window == window_ && event.xproperty.atom == property_ &&
                event.xproperty.state == PropertyNewValue)
                readIncrement();
            return;
        default: return;
    }
}

std::optional<Data> XClipboard::ownDataFor(std::string_view target) const {
    const std::optional<std::string> type = typeOf(target);
    if (!type) return std::nullopt;
    MutexLock lock(mutex_);
    if (!owned_) return std::nullopt;
    for (const auto& item : items_)
        if (item.first == *type) return item.second;
    return std::nullopt;
}

void XClipboard::answer(const XEvent& event) {
    const XSelectionRequestEvent& request = event.xselectionrequest;
    Display* display = connection_->display();
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Clients of the old rules name no property: the target's name serves.
    const Atom property = request.property != None ? request.property : request.target;
    reply.xselection.property = None;
    if (request.selection == clipboard_ && request.owner == window_) {
        if (request.target == targets_) {
            std::vector<std::string> types;
            {
                MutexLock lock(mutex_);
                if (owned_)
                    for (const auto& item : items_) types.push_back(item.first);
            }
            // Atoms are asked of the server without the lock.
            std::vector<long> offered = {static_cast<long>(targets_)};
            for (const std::string& type : types)
                for (const std::string& target : targetsOf(type))
                    offered.push_back(static_cast<long>(connection_->atom(target.c_str())));
            XChangeProperty(display, request.requestor, property, atomType_, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
            reply.xselection.property = property;
        } else if (char* name = XGetAtomName(display, request.target)) {
            const std::optional<Data> data = ownDataFor(name);
            XFree(name);
            // What one request cannot carry is refused: the program sends nothing incrementally.
            const size_t longest =
                static_cast<size_t>(XExtendedMaxRequestSize(display) > 0 ? XExtendedMaxRequestSize(display)
                                                                         : XMaxRequestSize(display)) *
                    4 -
                64;
            if (data && data->size() <= longest) {
                XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace, data->data(),
                                static_cast<int>(data->size()));
                reply.xselection.property = property;
            } else if (data) {
                SystemLog::write(SystemLog::Level::Warning, "the clipboard's data is too large to send");
            }
        }
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void XClipboard::received(const XEvent& event) {
    const XSelectionEvent& notify = event.xselection;
    if (notify.requestor != window_) return;
    {
        std::lock_guard lock(readMutex_);
        if (!read_ || read_->done || notify.target != read_->target) return;
    }
    if (notify.property == None) {
        finishRead(std::nullopt);
        return;
    }
    Atom type = None;
    std::optional<Data> data = takeProperty(connection_->display(), window_, notify.property, type);
    if (data && type == incremental_) {
        // Deleting the property asked for the first piece; each comes as a new value.
        std::lock_guard lock(readMutex_);
        if (read_) read_->incremental = true;
        return;
    }
    finishRead(std::move(data));
}

void XClipboard::readIncrement() {
    {
        std::lock_guard lock(readMutex_);
        if (!read_ || read_->done || !read_->incremental) return;
    }
    Atom type = None;
    std::optional<Data> piece = takeProperty(connection_->display(), window_, property_, type);
    if (!piece) {
        finishRead(std::nullopt);
        return;
    }
    std::unique_lock lock(readMutex_);
    if (piece->empty()) {
        Data whole = std::move(read_->data);
        lock.unlock();
        finishRead(std::move(whole));
        return;
    }
    if (read_->data.size() + piece->size() > kLongestData) {
        lock.unlock();
        finishRead(std::nullopt);
        return;
    }
    read_->data.insert(read_->data.end(), piece->begin(), piece->end());
}

}  // namespace platform::x11
