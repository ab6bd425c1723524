#pragma once

#include "platform/events/KeyboardLayout.h"
#include "platform/foundation/ServiceSlot.h"

#include <memory>

namespace platform {

// The keyboard layouts of the session: which one the user types with. The session behind the
// platform implements it. Thread-safe.
class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;

    // The layout in force for typing ASCII text (the current one when it can, else the one
    // the desktop falls back to); null when there is none. The same object until the user
    // switches layouts.
    virtual std::shared_ptr<const KeyboardLayout> currentASCIICapableLayout() const = 0;

    // The layouts of the session in force; throws std::logic_error when there is none.
    static KeyboardLayouts& shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<KeyboardLayouts>& slot();
};

}  // namespace platform
