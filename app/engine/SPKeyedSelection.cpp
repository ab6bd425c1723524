#include "app/engine/SPKeyedSelection.h"

#include <sstream>

SPKeyedSelection::SPKeyedSelection(std::string name, platform::Observable& object, std::string keyPath,
                                   std::function<bool()> get, std::function<void(bool)> set)
    : SPSelection(std::move(name)),
      object_(object),
      keyPath_(std::move(keyPath)),
      get_(std::move(get)),
      set_(std::move(set)) {
    addDependentKey("selected", {"object." + keyPath_, "invert"});
}

bool SPKeyedSelection::isSelected() const { return get_ && get_() != invert_; }

void SPKeyedSelection::setSelected(bool selected) {
    if (set_) set_(selected != invert_);
}

std::string SPKeyedSelection::description() const {
    std::ostringstream text;
    text << "KeyedSelection: " << name() << " (" << static_cast<const void*>(&object_) << " " << keyPath_
         << ") invert: " << (invert_ ? 1 : 0);
    return text.str();
}

platform::Observable* SPKeyedSelection::observableForKey(std::string_view key) {
    return key == "object" ? &object_ : nullptr;
}
