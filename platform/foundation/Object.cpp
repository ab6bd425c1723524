#include "platform/foundation/Object.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/time/MainThread.h"

namespace platform {

Object::Object() = default;
Object::~Object() = default;

Value Object::property(std::string_view) const { return {}; }
bool Object::setProperty(std::string_view, const Value&) { return false; }
bool Object::setOutlet(std::string_view, std::shared_ptr<Object>) { return false; }
bool Object::addItem(std::shared_ptr<Object>) { return false; }
Object::Action Object::actionNamed(std::string_view) { return {}; }
bool Object::setAction(Action) { return false; }

bool Object::bind(std::string_view name, std::shared_ptr<Binding> binding) {
    platform::assertMainThread();
    if (!binding || !setProperty(name, binding->value())) return false;
    const std::string key(name);
    binding->connect([this, key](const Value& value) { setProperty(key, value); });
    bindings_[key] = std::move(binding);
    return true;
}

Binding* Object::binding(std::string_view name) const {
    platform::assertMainThread();
    auto it = bindings_.find(name);
    return it == bindings_.end() ? nullptr : it->second.get();
}

}  // namespace platform
