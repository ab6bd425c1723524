#include "VXKit/foundation/VXBlockObserver.h"

#include <algorithm>
#include <stdexcept>

VXBlockObserver::VXBlockObserver(VXBlock block) {
    if (!block) throw std::invalid_argument("VXBlockObserver needs a block");
    block_ = std::make_shared<const VXBlock>(std::move(block));
}

void VXBlockObserver::observe(platform::Observable& object, std::string keyPath) {
    if (!block_) throw std::logic_error("VXBlockObserver without a block cannot observe");
    // The handler shares the block, so a notice under way outlives a concurrent invalidate().
    observations_.push_back(
        object.observe(std::move(keyPath), [block = block_](const platform::Change&) { (*block)(); }));
}

void VXBlockObserver::runBlock() const {
    if (block_) (*block_)();
}

void VXBlockObserver::invalidate() {
    for (platform::Observation& observation : observations_) observation.invalidate();
    observations_.clear();
}

bool VXBlockObserver::isObserving() const {
    return std::any_of(observations_.begin(), observations_.end(),
                       [](const platform::Observation& o) { return o.isValid(); });
}
