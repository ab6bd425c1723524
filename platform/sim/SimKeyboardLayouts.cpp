#include "platform/sim/SimKeyboardLayouts.h"

#include "platform/sim/SimKeyLayoutTables.h"

#include <algorithm>
#include <stdexcept>

namespace platform::sim {

SimKeyboardLayouts::SimKeyboardLayouts() {
    add(std::string(kUS), SimKeyLayoutTables::us());
    add(std::string(kDvorak), SimKeyLayoutTables::dvorak());
    add(std::string(kDvorakQwertyCommand), SimKeyLayoutTables::dvorak(),
        std::string(KeyboardLayout::kDvorakQwertyCommandIdentifier));
    add(std::string(kGerman), SimKeyLayoutTables::german());
    select(kUS);
}

void SimKeyboardLayouts::add(std::string name, std::shared_ptr<const KeyLayout> keyLayout, std::string identifier) {
    if (identifier.empty()) identifier = "keylayout." + name;
    auto layout =
        std::make_shared<const KeyboardLayout>(KeyboardLayout{name, std::move(keyLayout), std::move(identifier)});
    MutexLock lock(mutex_);
    std::erase_if(layouts_, [&](const auto& known) { return known->localizedName == name; });
    layouts_.push_back(std::move(layout));
}

void SimKeyboardLayouts::select(std::string_view name) {
    MutexLock lock(mutex_);
    const auto it =
        std::find_if(layouts_.begin(), layouts_.end(), [&](const auto& known) { return known->localizedName == name; });
    if (it == layouts_.end()) throw std::invalid_argument("no keyboard layout named " + std::string(name));
    current_ = *it;
}

void SimKeyboardLayouts::selectNone() {
    MutexLock lock(mutex_);
    current_.reset();
}

std::vector<std::string> SimKeyboardLayouts::names() const {
    MutexLock lock(mutex_);
    std::vector<std::string> names;
    for (const auto& layout : layouts_) names.push_back(layout->localizedName);
    return names;
}

std::shared_ptr<const KeyboardLayout> SimKeyboardLayouts::currentASCIICapableLayout() const {
    MutexLock lock(mutex_);
    return current_;
}

}  // namespace platform::sim
