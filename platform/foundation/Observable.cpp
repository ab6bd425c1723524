#include "platform/foundation/Observable.h"

#include "platform/foundation/KeyPathObservation.h"
#include "platform/foundation/ObservableImpl.h"

#include <stdexcept>

namespace platform {

namespace {

// The end of every path: the observer's handler, told with the key path as it registered it.
class HandlerRecipient final : public KeyPathObservation::Recipient {
public:
    HandlerRecipient(std::string keyPath, ObservationHandler handler, bool wantsPrior)
        : keyPath_(std::move(keyPath)), handler_(std::move(handler)), wantsPrior_(wantsPrior) {}
    void changed(bool isPrior) override { handler_(Change{keyPath_, isPrior}); }
    bool wantsPrior() const override { return wantsPrior_; }
    const std::string& keyPath() const { return keyPath_; }

private:
    const std::string keyPath_;
    const ObservationHandler handler_;
    const bool wantsPrior_;
};

void requireWellFormed(std::string_view keyPath) {
    if (keyPath.empty() || keyPath.front() == '.' || keyPath.back() == '.' ||
        keyPath.find("..") != std::string_view::npos) {
        throw std::invalid_argument("bad key path: \"" + std::string(keyPath) + "\"");
    }
}

}  // namespace

// Observation

Observation::Observation(std::shared_ptr<Registration> registration) : registration_(std::move(registration)) {}

Observation::Observation(Observation&& other) noexcept : registration_(std::move(other.registration_)) {}

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        invalidate();
        registration_ = std::move(other.registration_);
    }
    return *this;
}

Observation::~Observation() { invalidate(); }

void Observation::invalidate() {
    if (auto registration = std::move(registration_)) registration->invalidate();
}

bool Observation::isValid() const { return registration_ && registration_->isActive(); }

// Observable

Observable::Observable() : impl_(std::make_shared<Impl>(*this)) {}

Observable::~Observable() { impl_->ownerDestroyed(); }

Observation Observable::observe(std::string keyPath, ObservationHandler handler, ObservingOptions options) {
    requireWellFormed(keyPath);
    if (!handler) throw std::invalid_argument("observe: no handler");
    auto recipient = std::make_shared<HandlerRecipient>(std::move(keyPath), std::move(handler), options.prior);
    KeyPathObservation::Chain chain;
    Observation observation = KeyPathObservation::attach(impl_, recipient->keyPath(), recipient, chain);
    if (options.initial) recipient->changed(false);
    return observation;
}

void Observable::willChangeValueForKey(std::string_view key) { announceWillChange(key); }

void Observable::didChangeValueForKey(std::string_view key) {
    if (!impl_->isObserved()) return;
    const std::shared_ptr<Impl> impl = impl_;  // a handler may destroy this object
    impl->announce(key, false);
}

bool Observable::announceWillChange(std::string_view key) {
    if (!impl_->isObserved()) return true;
    const std::shared_ptr<Impl> impl = impl_;
    impl->announce(key, true);
    return impl->isAlive();
}

void Observable::addDependentKey(std::string key, std::vector<std::string> keyPaths) {
    for (const std::string& path : keyPaths) requireWellFormed(path);
    impl_->addDependentKey(std::move(key), std::move(keyPaths));
}

Observable* Observable::observableForKey(std::string_view) { return nullptr; }

}  // namespace platform
