#include "platform/events/KeyboardLayouts.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<KeyboardLayouts*> sharedLayouts{nullptr};
}

KeyboardLayouts& KeyboardLayouts::shared() {
    KeyboardLayouts* layouts = sharedLayouts.load();
    if (!layouts) throw std::logic_error("no keyboard layouts: no session in force");
    return *layouts;
}

void KeyboardLayouts::setShared(KeyboardLayouts* layouts) { sharedLayouts.store(layouts); }

}  // namespace platform
