#include "platform/events/KeyboardLayouts.h"

#include "platform/foundation/InstalledService.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<KeyboardLayouts*> installedKeyboardLayouts{nullptr};
}  // namespace

KeyboardLayouts& KeyboardLayouts::shared() {
    return requireInstalled(installedKeyboardLayouts, "the keyboard layouts");
}
void KeyboardLayouts::setShared(KeyboardLayouts* layouts) {
    installedKeyboardLayouts.store(layouts);
}

}  // namespace platform
