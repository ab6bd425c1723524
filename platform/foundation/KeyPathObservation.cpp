#include "platform/foundation/KeyPathObservation.h"

namespace platform {

namespace {

// A dependent key path changed: that counts as a change of the key it belongs to.
class DependentRecipient final : public KeyPathObservation::Recipient {
public:
    explicit DependentRecipient(std::weak_ptr<KeyPathObservation> observation) : observation_(std::move(observation)) {}
    void changed(bool isPrior) override {
        if (auto observation = observation_.lock()) observation->keyChanged(isPrior);
    }
    bool wantsPrior() const override { return true; }

private:
    std::weak_ptr<KeyPathObservation> observation_;
};

}  // namespace

Observation KeyPathObservation::attach(const std::shared_ptr<Observable::Impl>& object, std::string_view keyPath,
                                       std::shared_ptr<Recipient> recipient, Chain& chain) {
    std::string_view key = keyPath;
    std::string_view rest;
    if (!object->takesRestOfKeyPathAsOneKey()) {
        if (auto dot = keyPath.find('.'); dot != std::string_view::npos) {
            key = keyPath.substr(0, dot);
            rest = keyPath.substr(dot + 1);
        }
    }
    for (const auto& [followed, followedKey] : chain) {
        if (followed == object.get() && followedKey == key) return {};
    }

    auto observation =
        std::make_shared<KeyPathObservation>(object, std::string(key), std::string(rest), std::move(recipient));
    object->add(observation);
    if (!observation->rest_.empty()) observation->followChild(*object, chain, false);

    const std::vector<std::string> dependentPaths = object->dependentKeyPaths(key);
    if (!dependentPaths.empty()) {
        std::vector<Observation> dependents;
        auto forward = std::make_shared<DependentRecipient>(observation);
        chain.emplace_back(object.get(), observation->key_);
        for (const std::string& path : dependentPaths) {
            Observation dependent = attach(object, path, forward, chain);
            if (dependent.isValid()) dependents.push_back(std::move(dependent));
        }
        chain.pop_back();
        std::lock_guard lock(observation->mutex_);
        if (observation->isActive()) std::swap(observation->dependents_, dependents);
    }
    return Observation(std::move(observation));
}

KeyPathObservation::KeyPathObservation(std::weak_ptr<Observable::Impl> object, std::string key, std::string rest,
                                       std::shared_ptr<Recipient> recipient)
    : object_(std::move(object)), key_(std::move(key)), rest_(std::move(rest)), recipient_(std::move(recipient)) {}

void KeyPathObservation::keyChanged(bool isPrior) {
    if (!isActive()) return;
    if (isPrior) {
        if (recipient_->wantsPrior()) recipient_->changed(true);
        return;
    }
    // The key names another child now: follow the rest of the path on that one.
    if (!rest_.empty()) {
        if (auto object = object_.lock()) {
            Chain chain;
            followChild(*object, chain, true);
        }
    }
    if (isActive()) recipient_->changed(false);
}

void KeyPathObservation::followChild(const Observable::Impl& object, Chain& chain, bool isRenewal) {
    Observation next;
    if (auto child = object.childForKey(key_)) next = attach(child, rest_, recipient_, chain);
    std::lock_guard lock(mutex_);
    if (isRenewal) {
        ++renewals_;
    } else if (renewals_ != 0) {
        return;  // a change on another thread already followed a newer child
    }
    if (isActive()) std::swap(child_, next);
    // `next` now holds the previous child's observation; it ends after the lock is released.
}

void KeyPathObservation::invalidate() {
    if (!active_.exchange(false, std::memory_order_acq_rel)) return;
    if (auto object = object_.lock()) object->remove(key_, this);
    Observation child;
    std::vector<Observation> dependents;
    {
        std::lock_guard lock(mutex_);
        std::swap(child, child_);
        std::swap(dependents, dependents_);
    }
}

}  // namespace platform
