#include "app/interface/SPAboutWindow.h"

#include "platform/events/EventTypes.h"

void SPAboutWindow::keyDown(const platform::Event& event) {
    const auto keyCode = static_cast<uint16_t>(event.integerValueField(platform::kKeyboardEventKeycode));
    const platform::EventFlags modifiers =
        event.flags() & (platform::kEventFlagMaskShift | platform::kEventFlagMaskControl |
                         platform::kEventFlagMaskAlternate | platform::kEventFlagMaskCommand);
    const bool escape = keyCode == platform::kKeyCodeEscape && modifiers == 0;
    const bool commandW = keyCode == kKeyCodeW && modifiers == platform::kEventFlagMaskCommand;
    if (escape || commandW) {
        close();
        return;
    }
    platform::Window::keyDown(event);
}
