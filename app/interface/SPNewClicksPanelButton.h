#pragma once

#include "app/engine/SPBindableButton.h"

#include "platform/ui/Button.h"

#include <cstdint>
#include <functional>

// A square toggle button of the clicks panel, bound to an entry of the click table: it shows the
// entry's state and hands each press's new state to the entry before its action is sent.
// A press on a disabled button may move the panel, which is movable by its background.
class SPNewClicksPanelButton : public platform::Button, public SPBindableButton {
public:
    static constexpr double kFlashDuration = 0.1;

    explicit SPNewClicksPanelButton(platform::Rect frame = {});

    // Shows the flash look for a moment (no hover highlight meanwhile).
    void flash();
    uint64_t flashState() const { return flashState_; }
    void setFlashState(uint64_t state);

    bool mouseDownCanMoveWindow() const override { return !cell().isEnabled(); }

    // SPBindableButton
    void setState(bool on) override { Button::setState(on ? platform::Cell::On : platform::Cell::Off); }
    void setStateAction(std::function<void(bool on)> action) override { stateAction_ = std::move(action); }

protected:
    void click() override;

private:
    uint64_t flashState_ = 0;
    std::function<void(bool on)> stateAction_;
};
