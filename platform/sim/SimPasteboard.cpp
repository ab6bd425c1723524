#include "platform/sim/SimPasteboard.h"

#include <algorithm>

namespace platform::sim {

int64_t SimPasteboard::changeCount() const {
    MutexLock lock(mutex_);
    return changeCount_;
}

int64_t SimPasteboard::clearContents() {
    MutexLock lock(mutex_);
    items_.clear();
    return ++changeCount_;
}

void SimPasteboard::setData(std::string_view type, Data data) {
    MutexLock lock(mutex_);
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == type; });
    if (it != items_.end()) it->second = std::move(data);
    else items_.emplace_back(std::string(type), std::move(data));
}

std::vector<std::string> SimPasteboard::types() const {
    MutexLock lock(mutex_);
    std::vector<std::string> types;
    for (const auto& item : items_) types.push_back(item.first);
    return types;
}

std::optional<Data> SimPasteboard::dataForType(std::string_view type) const {
    MutexLock lock(mutex_);
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == type; });
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

void SimPasteboard::copyString(std::string_view text) {
    clearContents();
    setString(kStringType, text);
}

}  // namespace platform::sim
