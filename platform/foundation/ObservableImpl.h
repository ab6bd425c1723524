#pragma once

#include "platform/foundation/Observable.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyPathObservation;

// The shared state behind an Observable: its observations by key and its dependent keys. It is
// shared with observations and with notices in progress, so it can outlive its object; once the
// object is gone it answers nothing and delivers nothing.
class Observable::Impl {
public:
    explicit Impl(Observable& owner) : owner_(&owner) {}

    // Called when the object is destroyed: stops notices in progress and ends its observations.
    void ownerDestroyed();
    bool isAlive() const { return alive_.load(std::memory_order_acquire); }
    // True while any key is observed; lets an unobserved announcement return without a lock.
    bool isObserved() const { return observed_.load(std::memory_order_acquire); }

    void add(const std::shared_ptr<KeyPathObservation>& observation);
    void remove(std::string_view key, const KeyPathObservation* observation);
    // Tells the key's observations, in registration order, as they were when the notice began.
    // The caller holds a reference to this Impl for the duration.
    void announce(std::string_view key, bool isPrior);

    void addDependentKey(std::string key, std::vector<std::string> keyPaths);
    std::vector<std::string> dependentKeyPaths(std::string_view key) const;

    // The object's answers for following key paths; nothing once it is gone.
    std::shared_ptr<Impl> childForKey(std::string_view key) const;
    bool takesRestOfKeyPathAsOneKey() const;

private:
    using Observations = std::vector<std::shared_ptr<KeyPathObservation>>;

    Observable* const owner_;
    std::atomic<bool> alive_{true};
    std::atomic<bool> observed_{false};
    mutable std::mutex mutex_;
    // Copy-on-write lists: a notice takes a snapshot by copying one pointer.
    std::map<std::string, std::shared_ptr<const Observations>, std::less<>> observations_;
    std::map<std::string, std::vector<std::string>, std::less<>> dependents_;
};

}  // namespace platform
