#include "VXKit/foundation/VXObserve.h"

#include "platform/foundation/UserDefaultsController.h"

VXBlockObserver VXObserveKeyPaths(platform::Observable& object, const std::vector<std::string>& keyPaths,
                                  std::string_view prefix, VXBlock block) {
    VXBlockObserver observer(std::move(block));
    for (const std::string& keyPath : keyPaths) observer.observe(object, std::string(prefix) + keyPath);
    observer.runBlock();
    return observer;
}

VXBlockObserver VXObserveKeyPath(platform::Observable& object, std::string_view keyPath, VXBlock block) {
    return VXObserveKeyPaths(object, {std::string(keyPath)}, "", std::move(block));
}

VXBlockObserver VXObserveDefaultsKeys(const std::vector<std::string>& keys, VXBlock block) {
    return VXObserveKeyPaths(platform::UserDefaultsController::shared(), keys, "values.", std::move(block));
}

VXBlockObserver VXObserveDefaultsKey(std::string_view key, VXBlock block) {
    return VXObserveDefaultsKeys({std::string(key)}, std::move(block));
}
