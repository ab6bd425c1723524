#pragma once

#include "platform/foundation/Observable.h"
#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <string_view>

namespace platform {

// The shared user-defaults controller: settings as observable key paths. "values.<key>" names
// one settings key, everything after "values." included ("values.SPShortcut.FnEquiv" is the key
// "SPShortcut.FnEquiv"). Notices come on the thread that wrote the setting, after the write.
class UserDefaultsController : public Observable {
public:
    explicit UserDefaultsController(UserDefaults& defaults);
    ~UserDefaultsController() override;

    UserDefaults& defaults() const { return defaults_; }
    // The value of "values.<key>" is the setting itself.
    Value value(std::string_view key) const { return defaults_.objectForKey(key); }

    // The controller of the standard user defaults. The session installs one; without one, a
    // controller of the process's fallback defaults is made on first use.
    static UserDefaultsController& shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<UserDefaultsController>& slot();

protected:
    Observable* observableForKey(std::string_view key) override;

private:
    // The "values" child, whose keys are whole settings keys.
    class Values : public Observable {
    public:
        void announce(std::string_view key) {
            willChangeValueForKey(key);
            didChangeValueForKey(key);
        }

    protected:
        bool takesRestOfKeyPathAsOneKey() const override { return true; }
    };

    UserDefaults& defaults_;
    Values values_;
    UserDefaults::ListenerToken listener_;
};

}  // namespace platform
