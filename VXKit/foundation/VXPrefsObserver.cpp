#include "VXKit/foundation/VXPrefsObserver.h"

#include "platform/foundation/UserDefaultsController.h"

#include <iterator>

void VXPrefsObserver::observePrefsKey(std::string_view key, platform::ObservingOptions options) {
    platform::Observation observation = platform::UserDefaultsController::shared().observe(
        "values." + std::string(key), [this](const platform::Change& change) { observeValueForKeyPath(change); },
        options);
    prefsObservations_.emplace(std::string(key), std::move(observation));
}

void VXPrefsObserver::stopObservingPrefsKey(std::string_view key) {
    auto [first, last] = prefsObservations_.equal_range(key);
    if (first != last) prefsObservations_.erase(std::prev(last));
}

void VXPrefsObserver::stopObservingPrefsKeys() { prefsObservations_.clear(); }
