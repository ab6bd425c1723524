#pragma once

#include "platform/foundation/Observable.h"

#include <map>
#include <string>
#include <string_view>

// A base for objects that observe settings themselves: observePrefsKey makes the object an
// observer of "values." + key on the shared user-defaults controller, and its change handler
// then runs after each change (and at once only when the options ask for an initial notice).
// The observations are the object's own and end with it. A class whose notices may come from
// another thread while it is being destroyed calls stopObservingPrefsKeys() in its destructor.
class VXPrefsObserver {
public:
    virtual ~VXPrefsObserver() = default;

    // Each call adds one observation, as observing a key twice is told twice.
    void observePrefsKey(std::string_view key, platform::ObservingOptions options = {});
    // Ends one observation of the key; nothing when there is none.
    void stopObservingPrefsKey(std::string_view key);
    void stopObservingPrefsKeys();

protected:
    VXPrefsObserver() = default;
    VXPrefsObserver(const VXPrefsObserver&) = delete;
    VXPrefsObserver& operator=(const VXPrefsObserver&) = delete;

    // The receiver's change handler; change.keyPath is "values." + the settings key.
    virtual void observeValueForKeyPath(const platform::Change& change) = 0;

private:
    std::multimap<std::string, platform::Observation, std::less<>> prefsObservations_;
};
