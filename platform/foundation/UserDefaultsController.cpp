#include "platform/foundation/UserDefaultsController.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<UserDefaultsController*> installedController{nullptr};
}

UserDefaultsController::UserDefaultsController(UserDefaults& defaults) : defaults_(defaults) {
    listener_ = defaults_.addChangeListener([this](const std::string& key) { values_.announce(key); });
}

UserDefaultsController::~UserDefaultsController() {
    UserDefaultsController* self = this;
    installedController.compare_exchange_strong(self, nullptr);
}

Observable* UserDefaultsController::observableForKey(std::string_view key) {
    return key == "values" ? &values_ : nullptr;
}

UserDefaultsController& UserDefaultsController::shared() {
    if (UserDefaultsController* controller = installedController.load()) return *controller;
    // Made once and kept for the rest of the process, like the fallback defaults it serves.
    static UserDefaultsController* fallback = new UserDefaultsController(UserDefaults::standard());
    return *fallback;
}

void UserDefaultsController::setShared(UserDefaultsController* controller) {
    installedController.store(controller);
}

}  // namespace platform
