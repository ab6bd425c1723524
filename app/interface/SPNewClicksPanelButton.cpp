#include "app/interface/SPNewClicksPanelButton.h"

#include "VXKit/foundation/VXDispatch.h"
#include "app/interface/SPNewClicksPanelButtonCell.h"

SPNewClicksPanelButton::SPNewClicksPanelButton(platform::Rect frame)
    : Button(std::make_unique<SPNewClicksPanelButtonCell>(), frame) {}

void SPNewClicksPanelButton::flash() {
    setFlashState(1);
    VXDispatchAfterMain(
        [weak = weak_from_this()] {
            if (auto self = std::dynamic_pointer_cast<SPNewClicksPanelButton>(weak.lock())) self->setFlashState(0);
        },
        kFlashDuration);
}

void SPNewClicksPanelButton::setFlashState(uint64_t state) {
    setValueForKey("flashState", flashState_, state);
    setNeedsDisplay();
}

void SPNewClicksPanelButton::click() {
    const int next = cell().nextState();
    if (next != cell().state()) Button::setState(next);
    // The bound entry takes the new state first, so that the action sees it applied.
    if (stateAction_) stateAction_(next == platform::Cell::On);
    sendAction();
}
