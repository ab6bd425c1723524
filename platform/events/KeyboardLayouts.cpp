#include "platform/events/KeyboardLayouts.h"

namespace platform {

namespace {
ServiceSlot<KeyboardLayouts> installedKeyboardLayouts{"the keyboard layouts"};
}  // namespace

KeyboardLayouts& KeyboardLayouts::shared() { return installedKeyboardLayouts.require(); }
ServiceSlot<KeyboardLayouts>& KeyboardLayouts::slot() { return installedKeyboardLayouts; }

}  // namespace platform
