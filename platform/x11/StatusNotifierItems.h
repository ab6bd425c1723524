#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/ui/StatusItemHost.h"
#include "platform/x11/StatusItemRemote.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _GDBusNodeInfo GDBusNodeInfo;

namespace platform {
class Bitmap;
}

namespace platform::x11 {

class SessionBusLink;

// The status items as status notifier items on the session bus, for a desktop whose panel hosts
// them (a host registered with the watcher, "org.kde.StatusNotifierWatcher"). Each item owns a
// bus name of its own ("org.kde.StatusNotifierItem-<pid>-<n>") with the item's object at
// "/StatusNotifierItem", registered with the watcher when it first shows; its icon is the item's
// own drawing, sent again (NewIcon) when its look changes. The host's Activate and ContextMenu
// are a press on the item, which opens its menu as a click on it does; an item out of the bar is
// "Passive", and one that leaves gives its name up. The host has the pointer: the item's
// tracking areas hear nothing in this form. When the watcher or the bus goes away, the items go
// to the fallback host (their windows) for the rest of the run. Main thread, but for the bus's
// calls, which the bus thread answers.
class StatusNotifierItems final : public StatusItemHost {
public:
    static constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kObjectPath = "/StatusNotifierItem";

    // Whether the bus has a watcher that says a host shows items.
    static bool hostIsRegistered(SessionBusLink& bus);
    // Pixels as the protocol's icons have them: ARGB, 8 bits each, big-endian, not premultiplied.
    static std::vector<uint8_t> iconBytes(const Bitmap& picture);

    // `bus` and `fallback` outlive this object; `id` names the program to the host, `title` to
    // the user.
    StatusNotifierItems(SessionBusLink& bus, StatusItemHost& fallback, std::string id, std::string title);
    ~StatusNotifierItems() override;
    StatusNotifierItems(const StatusNotifierItems&) = delete;
    StatusNotifierItems& operator=(const StatusNotifierItems&) = delete;

    void itemNeedsDisplay(StatusItem& item) override;
    void itemDidLeave(const StatusItem& item) override;

    struct Published;

private:
    std::unique_ptr<Published> publish(StatusItem& item);
    void unpublish(Published& published);
    // The host is gone: on the main thread, the items move to the fallback.
    static void hostLeft(const std::weak_ptr<StatusNotifierItems*>& token);
    void fallBack();

    SessionBusLink& bus_;
    const std::string id_;
    const std::string title_;
    GDBusNodeInfo* interface_;
    int nextNumber_ = 2;
    std::map<const StatusItem*, std::unique_ptr<Published>> published_;
    StatusItemFallback fallback_;
    // What the bus thread's handlers hold: gone with this object.
    std::shared_ptr<StatusNotifierItems*> token_;
    unsigned watcherSubscription_ = 0;
    unsigned long closedHandler_ = 0;
};

}  // namespace platform::x11
