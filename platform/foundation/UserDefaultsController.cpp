#include "platform/foundation/UserDefaultsController.h"

namespace platform {

namespace {
ServiceSlot<UserDefaultsController> installedController{"the defaults controller"};
}

UserDefaultsController::UserDefaultsController(UserDefaults& defaults) : defaults_(defaults) {
    listener_ = defaults_.addChangeListener([this](const std::string& key) { values_.announce(key); });
}

UserDefaultsController::~UserDefaultsController() { installedController.withdraw(*this); }

Observable* UserDefaultsController::observableForKey(std::string_view key) {
    return key == "values" ? &values_ : nullptr;
}

UserDefaultsController& UserDefaultsController::shared() {
    if (UserDefaultsController* controller = installedController.get()) return *controller;
    // Made once and kept for the rest of the process, like the fallback defaults it serves.
    static UserDefaultsController* fallback = new UserDefaultsController(UserDefaults::standard());
    return *fallback;
}

ServiceSlot<UserDefaultsController>& UserDefaultsController::slot() { return installedController; }

}  // namespace platform
