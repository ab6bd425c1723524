#include "platform/foundation/ArrayController.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/time/MainThread.h"

#include <algorithm>

namespace platform {

ArrayController::ArrayController() { addDependentKey("canRemove", {"selectionIndex"}); }

void ArrayController::setSelectionIndex(std::optional<size_t> index) {
    platform::assertMainThread();
    if (index && *index >= content_.size()) index.reset();
    if (index == selection_) return;
    willChangeValueForKey("selectionIndex");
    selection_ = index;
    didChangeValueForKey("selectionIndex");
}

bool ArrayController::contains(const Value& object) const {
    platform::assertMainThread();
    return std::find(content_.begin(), content_.end(), object) != content_.end();
}

void ArrayController::setContent(Array content) {
    willChangeValueForKey("arrangedObjects");
    content_ = std::move(content);
    didChangeValueForKey("arrangedObjects");
    if (selection_ && *selection_ >= content_.size()) setSelectionIndex(std::nullopt);
}

void ArrayController::writeBack() {
    if (Binding* bound = binding("contentArray")) bound->setValue(content_);
}

void ArrayController::addObject(Value object) {
    platform::assertMainThread();
    Array next = content_;
    next.push_back(std::move(object));
    setContent(std::move(next));
    writeBack();
    setSelectionIndex(content_.size() - 1);
}

void ArrayController::removeObjectAtArrangedObjectIndex(size_t index) {
    platform::assertMainThread();
    if (index >= content_.size()) return;
    Array next = content_;
    next.erase(next.begin() + static_cast<std::ptrdiff_t>(index));
    setSelectionIndex(std::nullopt);
    setContent(std::move(next));
    writeBack();
}

void ArrayController::remove() {
    platform::assertMainThread();
    if (selection_) removeObjectAtArrangedObjectIndex(*selection_);
}

Value ArrayController::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "arrangedObjects" || key == "contentArray") return content_;
    if (key == "selectionIndex") return selection_ ? Value(static_cast<int64_t>(*selection_)) : Value();
    if (key == "canRemove") return canRemove();
    return Object::property(key);
}

bool ArrayController::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "contentArray") {
        const Array* array = value.asArray();
        setContent(array ? *array : Array{});
        return true;
    }
    return Object::setProperty(key, value);
}

Object::Action ArrayController::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    if (selector == "remove:") return [this](Object*) { remove(); };
    return Object::actionNamed(selector);
}

}  // namespace platform
