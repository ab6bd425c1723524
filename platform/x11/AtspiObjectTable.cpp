#include "platform/x11/AtspiObjectTable.h"

namespace platform::x11 {

uint64_t AtspiObjectTable::idOf(const AtspiObject& object) {
    MutexLock lock(mutex_);
    auto key = std::make_pair(object.bus, object.path);
    if (auto found = ids_.find(key); found != ids_.end()) return found->second;
    if (order_.size() == kCapacity) {
        auto oldest = objects_.find(order_.front());
        ids_.erase(std::make_pair(oldest->second.bus, oldest->second.path));
        objects_.erase(oldest);
        order_.pop_front();
    }
    const uint64_t id = next_++;
    ids_.emplace(std::move(key), id);
    objects_.emplace(id, object);
    order_.push_back(id);
    return id;
}

std::optional<AtspiObject> AtspiObjectTable::objectOf(uint64_t id) const {
    MutexLock lock(mutex_);
    auto found = objects_.find(id);
    if (found == objects_.end()) return std::nullopt;
    return found->second;
}

std::optional<ProcessID> AtspiObjectTable::pidOfBus(const std::string& bus) const {
    MutexLock lock(mutex_);
    auto found = pids_.find(bus);
    if (found == pids_.end()) return std::nullopt;
    return found->second;
}

void AtspiObjectTable::rememberPid(const std::string& bus, ProcessID pid) {
    MutexLock lock(mutex_);
    if (pids_.size() == kCapacity) pids_.clear();
    pids_[bus] = pid;
}

}  // namespace platform::x11
