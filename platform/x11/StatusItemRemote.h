#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class StatusItem;
class StatusItemHost;
}  // namespace platform

namespace platform::x11 {

// What a host that shows a status item outside the program's own windows (a panel over the
// bus, a tray) does with it. Main thread.
namespace StatusItemRemote {

// The item drawn as the bar shows it, at its length and the bar's height, over `background`
// when one is given.
Bitmap picture(const StatusItem& item, std::optional<Color> background = std::nullopt);
// A press and release on the item, as a click on it in a menu bar makes: its menu opens. Nothing
// when the item has gone.
void press(const std::weak_ptr<StatusItem>& item);

}  // namespace StatusItemRemote

// Where the items of a host outside the program's windows go when that host leaves: the
// fallback host (their own windows), once, for the rest of the run. Main thread.
class StatusItemFallback {
public:
    explicit StatusItemFallback(StatusItemHost& host) : host_(host) {}

    bool tookOver() const { return tookOver_; }
    StatusItemHost& host() { return host_; }
    // Says why in one log line and shows the items that are still there in the fallback host;
    // false (and nothing done) when it took over already.
    bool takeOver(const std::vector<std::weak_ptr<StatusItem>>& items, std::string_view why);

private:
    StatusItemHost& host_;
    bool tookOver_ = false;
};

}  // namespace platform::x11
