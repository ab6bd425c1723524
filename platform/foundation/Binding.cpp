#include "platform/foundation/Binding.h"

#include "platform/foundation/Object.h"
#include "platform/foundation/UserDefaultsController.h"

#include <stdexcept>

namespace platform {

namespace {
constexpr std::string_view kValuesPrefix = "values.";
}

Binding::Binding(std::string keyPath, Observable& observed, std::function<Value()> read,
                 std::function<bool(const Value&)> write)
    : keyPath_(std::move(keyPath)), observed_(observed), read_(std::move(read)), write_(std::move(write)) {}

Binding::~Binding() = default;

std::shared_ptr<Binding> Binding::toDefaults(UserDefaultsController& controller, std::string keyPath) {
    if (!keyPath.starts_with(kValuesPrefix) || keyPath.size() == kValuesPrefix.size())
        throw std::invalid_argument("not a settings key path: " + keyPath);
    const std::string key = keyPath.substr(kValuesPrefix.size());
    auto read = [&controller, key] { return controller.value(key); };
    auto write = [&controller, key](const Value& value) {
        controller.defaults().setObject(key, value);
        return true;
    };
    return std::shared_ptr<Binding>(new Binding(std::move(keyPath), controller, read, write));
}

std::shared_ptr<Binding> Binding::toObject(Object& source, std::string keyPath) {
    auto read = [&source, keyPath] { return source.property(keyPath); };
    auto write = [&source, keyPath](const Value& value) { return source.setProperty(keyPath, value); };
    return std::shared_ptr<Binding>(new Binding(keyPath, source, read, write));
}

Value Binding::value() const { return transform_ ? transform_(read_()) : read_(); }

bool Binding::setValue(const Value& value) { return !transform_ && write_(value); }

void Binding::connect(Apply apply) {
    observation_ = observed_.observe(keyPath_, [this, apply = std::move(apply)](const Change& change) {
        if (!change.isPrior) apply(value());
    });
}

void Binding::setTransform(std::function<Value(const Value&)> transform) { transform_ = std::move(transform); }

}  // namespace platform
