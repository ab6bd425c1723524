#include "app/engine/SPDefaultsObservation.h"

#include "platform/foundation/UserDefaultsController.h"

SPDefaultsObservation::SPDefaultsObservation(const std::vector<std::string>& keys,
                                             std::function<void()> block) {
    auto shared = std::make_shared<std::function<void()>>(std::move(block));
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    for (const std::string& key : keys)
        observations_.push_back(
            controller.observe("values." + key, [shared](const platform::Change&) { (*shared)(); }));
    (*shared)();
}
