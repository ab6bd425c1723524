#pragma once

#include "platform/events/KeyCombo.h"
#include "platform/foundation/ServiceSlot.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The session's hot-key facility behind HotKeyCenter: it takes a key press that is a
// registered combination out of the event stream (no application receives it) and tells the
// combination's owner. The session behind the platform implements it.
class HotKeySystem {
public:
    using RegistrationID = uint32_t;
    // Called on the thread that delivers the press; it must only hand the press on.
    using PressHandler = std::function<void()>;

    virtual ~HotKeySystem() = default;
    // Nothing when another registration (of any application) holds the same combination.
    virtual std::optional<RegistrationID> registerHotKey(const KeyCombo& keyCombo, PressHandler handler) = 0;
    virtual void unregisterHotKey(RegistrationID registration) = 0;

    // The hot-key facility of the session in force, or null.
    static HotKeySystem* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<HotKeySystem>& slot();
};

}  // namespace platform
