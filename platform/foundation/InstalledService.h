#pragma once

#include <atomic>
#include <stdexcept>
#include <string>

namespace platform {

// The implementation of a session-backed service that the session in force installed. Each
// folder of the platform keeps the slots of its own services beside their classes, so that no
// folder reaches above itself to hold another's.
template <class T>
T& requireInstalled(const std::atomic<T*>& slot, const char* what) {
    T* service = slot.load();
    if (!service) throw std::logic_error(std::string("no session: ") + what + " is not installed");
    return *service;
}

}  // namespace platform
