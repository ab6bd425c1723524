#pragma once

#include "VXKit/foundation/VXBlock.h"

#include "platform/foundation/Observable.h"

#include <memory>
#include <string>
#include <vector>

// Runs one block on every change notice of the key paths it observes, whatever the path. It is
// the token of its observations: they end when it is destroyed or invalidated, or, one by one,
// when the observed object goes away. An owner that observes for its whole life keeps it as a
// member, so that no notice reaches an owner that has gone.
class VXBlockObserver {
public:
    VXBlockObserver() = default;
    // Throws std::invalid_argument for an empty block.
    explicit VXBlockObserver(VXBlock block);
    VXBlockObserver(VXBlockObserver&&) noexcept = default;
    VXBlockObserver& operator=(VXBlockObserver&&) noexcept = default;

    // Adds an observation of `keyPath` on `object` (after notices only).
    void observe(platform::Observable& object, std::string keyPath);
    // Runs the block now, on the calling thread.
    void runBlock() const;
    void invalidate();
    // True while at least one of its observations is in force.
    bool isObserving() const;

private:
    std::shared_ptr<const VXBlock> block_;
    std::vector<platform::Observation> observations_;
};
