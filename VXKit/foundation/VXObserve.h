#pragma once

#include "VXKit/foundation/VXBlockObserver.h"

#include "platform/foundation/Observable.h"

#include <string>
#include <string_view>
#include <vector>

// Running a block whenever key paths or settings change. Each function runs the block once at
// once, on the calling thread, and again after every change of any of its key paths, on the
// thread that makes the change. The observations last as long as the returned observer (and
// the observed object): keep it, as a member of the owner that wants the calls.

[[nodiscard]] VXBlockObserver VXObserveKeyPaths(platform::Observable& object, const std::vector<std::string>& keyPaths,
                                                std::string_view prefix, VXBlock block);
[[nodiscard]] VXBlockObserver VXObserveKeyPath(platform::Observable& object, std::string_view keyPath, VXBlock block);
// Settings keys of the shared user-defaults controller ("values." + key).
[[nodiscard]] VXBlockObserver VXObserveDefaultsKeys(const std::vector<std::string>& keys, VXBlock block);
[[nodiscard]] VXBlockObserver VXObserveDefaultsKey(std::string_view key, VXBlock block);
