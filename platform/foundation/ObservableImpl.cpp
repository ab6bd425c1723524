#include "platform/foundation/ObservableImpl.h"

#include "platform/foundation/KeyPathObservation.h"

#include <algorithm>

namespace platform {

void Observable::Impl::ownerDestroyed() {
    alive_.store(false, std::memory_order_release);
    decltype(observations_) observations;
    {
        std::lock_guard lock(mutex_);
        std::swap(observations, observations_);
        observed_.store(false, std::memory_order_release);
    }
    // Ending them also ends what they follow on children and dependent paths.
    for (const auto& [key, list] : observations) {
        for (const auto& observation : *list) observation->invalidate();
    }
}

void Observable::Impl::add(const std::shared_ptr<KeyPathObservation>& observation) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Observations>();
    auto it = observations_.find(observation->key());
    if (it != observations_.end()) *next = *it->second;
    next->push_back(observation);
    if (it != observations_.end()) {
        it->second = std::move(next);
    } else {
        observations_.emplace(observation->key(), std::move(next));
    }
    observed_.store(true, std::memory_order_release);
}

void Observable::Impl::remove(std::string_view key, const KeyPathObservation* observation) {
    std::lock_guard lock(mutex_);
    auto it = observations_.find(key);
    if (it == observations_.end()) return;
    auto next = std::make_shared<Observations>();
    std::copy_if(it->second->begin(), it->second->end(), std::back_inserter(*next),
                 [&](const auto& each) { return each.get() != observation; });
    if (next->empty()) {
        observations_.erase(it);
    } else {
        it->second = std::move(next);
    }
    observed_.store(!observations_.empty(), std::memory_order_release);
}

void Observable::Impl::announce(std::string_view key, bool isPrior) {
    std::shared_ptr<const Observations> snapshot;
    {
        std::lock_guard lock(mutex_);
        auto it = observations_.find(key);
        if (it == observations_.end()) return;
        snapshot = it->second;
    }
    // Observations ended meanwhile are skipped; destroying the object ends them all, so a handler
    // that destroys it stops the notice.
    for (const auto& observation : *snapshot) {
        if (observation->isActive()) observation->keyChanged(isPrior);
    }
}

void Observable::Impl::addDependentKey(std::string key, std::vector<std::string> keyPaths) {
    std::lock_guard lock(mutex_);
    auto& paths = dependents_[std::move(key)];
    paths.insert(paths.end(), std::make_move_iterator(keyPaths.begin()), std::make_move_iterator(keyPaths.end()));
}

std::vector<std::string> Observable::Impl::dependentKeyPaths(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = dependents_.find(key);
    return it != dependents_.end() ? it->second : std::vector<std::string>{};
}

std::shared_ptr<Observable::Impl> Observable::Impl::childForKey(std::string_view key) const {
    if (!isAlive()) return nullptr;
    Observable* child = owner_->observableForKey(key);
    return child ? child->impl_ : nullptr;
}

bool Observable::Impl::takesRestOfKeyPathAsOneKey() const { return isAlive() && owner_->takesRestOfKeyPathAsOneKey(); }

}  // namespace platform
