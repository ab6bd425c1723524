#pragma once

#include "platform/foundation/ObservableImpl.h"
#include "platform/foundation/ObservationRegistration.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One step of an observed key path: the first key on one object. For "a.b.c" it watches "a" on
// the object and keeps an observation of "b.c" on the current child, renewed whenever "a" is
// announced. It also holds the observations of the key's dependent key paths, which count as
// changes of the key.
class KeyPathObservation final : public Observation::Registration {
public:
    // Who hears that the path changed: the observer's handler, or the step a dependent path
    // belongs to.
    class Recipient {
    public:
        virtual ~Recipient() = default;
        virtual void changed(bool isPrior) = 0;
        virtual bool wantsPrior() const = 0;
    };

    // (object, key) pairs whose dependent paths are being followed, so that keys depending on
    // each other in a cycle end the recursion.
    using Chain = std::vector<std::pair<const Observable::Impl*, std::string_view>>;

    // Observes `keyPath` on `object` for `recipient`. Empty when the key is already being
    // followed further up the chain.
    static Observation attach(const std::shared_ptr<Observable::Impl>& object, std::string_view keyPath,
                              std::shared_ptr<Recipient> recipient, Chain& chain);

    KeyPathObservation(std::weak_ptr<Observable::Impl> object, std::string key, std::string rest,
                       std::shared_ptr<Recipient> recipient);

    const std::string& key() const { return key_; }
    // The object announced the key (or one of its dependent paths changed).
    void keyChanged(bool isPrior);

    void invalidate() override;
    bool isActive() const override { return active_.load(std::memory_order_acquire); }

private:
    void followChild(const Observable::Impl& object, Chain& chain, bool isRenewal);

    const std::weak_ptr<Observable::Impl> object_;
    const std::string key_;
    const std::string rest_;  // the path below key_, empty for a plain key
    const std::shared_ptr<Recipient> recipient_;
    std::atomic<bool> active_{true};

    std::mutex mutex_;
    unsigned renewals_ = 0;
    Observation child_;
    std::vector<Observation> dependents_;
};

}  // namespace platform
