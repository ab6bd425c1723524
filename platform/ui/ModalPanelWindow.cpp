#include "platform/ui/ModalPanelWindow.h"

#include "platform/events/EventTypes.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/WindowServer.h"

namespace platform {

ModalPanelWindow::ModalPanelWindow() {
    setLevel(WindowLevelKey::modalPanel);
    setBackgroundColor(Color::white(0.95));
}

void ModalPanelWindow::keyDown(const Event& event) {
    const auto keyCode = static_cast<uint16_t>(event.integerValueField(kKeyboardEventKeycode));
    const bool plain = (event.flags() & kEventFlagMaskShortcutModifiers) == 0;
    if (plain && keyCode == kKeyCodeEscape) return escapePressed();
    if (plain && (keyCode == kKeyCodeReturn || keyCode == kKeyCodeKeypadEnter)) return returnPressed();
    Window::keyDown(event);
}

bool ModalPanelWindow::end() {
    if (ended_) return false;
    ended_ = true;
    RunLoop::main().stop();
    return true;
}

void ModalPanelWindow::runModally(const std::function<bool()>& keepRunning) {
    platform::assertMainThread();
    ended_ = false;
    // The window the user worked in gets the keyboard back afterwards, if it is still there.
    const WindowServer* server = WindowServer::sharedIfAny();
    const Window* before = server ? server->keyWindow() : nullptr;
    const int beforeNumber = before && before != this ? before->windowNumber() : 0;
    center();
    orderFront();
    makeKeyWindow();
    runNested(RunLoopMode::Modal, kDistantFuture,
              [this, &keepRunning] { return !ended_ && (!keepRunning || keepRunning()); });
    orderOut();
    Window* previous = beforeNumber != 0 ? Window::withNumber(beforeNumber) : nullptr;
    if (previous && previous->isVisible()) previous->makeKeyWindow();
}

}  // namespace platform
