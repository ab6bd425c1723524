#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/x11/AtspiConnection.h"

#include <memory>

namespace platform::x11 {

// The program's link to the accessibility bus, and with it its permission. The desktop trusts
// the program while its accessibility is enabled (the launcher's "org.a11y.Status" "IsEnabled"
// on the session bus) and the bus's registry answers; the prompt enables it as a screen reader
// does. Losing the bus is losing permission: no call reaches an application until the next
// refresh finds a bus again. Callable from any thread; no lock is held while a call waits.
class AtspiBusLink {
public:
    // How long each question of a refresh waits.
    static constexpr std::chrono::milliseconds kStatusTimeout{1000};

    // The bus while the last refresh found the program trusted and the bus is still there.
    std::shared_ptr<const AtspiConnection> bus() const;
    // Asks the desktop again; with `prompt` and accessibility off, switches it on first.
    bool refresh(bool prompt);

private:
    std::shared_ptr<const AtspiConnection> session();
    std::shared_ptr<const AtspiConnection> accessibilityBus(const AtspiConnection& session);

    mutable Mutex mutex_;
    std::shared_ptr<const AtspiConnection> session_ GUARDED_BY(mutex_);
    std::shared_ptr<const AtspiConnection> bus_ GUARDED_BY(mutex_);
    bool trusted_ GUARDED_BY(mutex_) = false;
};

}  // namespace platform::x11
