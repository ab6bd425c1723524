#pragma once

#include "platform/ui/Button.h"

#include <memory>

// A button that knows whether the pointer is over it (`mouseIn`, observable), so that its cell
// can draw it lit. The flag is set on entering and cleared on leaving, on hiding and on moving
// to another window; each change redraws the button. The base of the kit's image and sugar
// buttons.
class VXHoverButton : public platform::Button {
public:
    VXHoverButton(std::unique_ptr<platform::ButtonCell> cell, platform::Rect frame);

    bool mouseIn() const { return mouseIn_; }
    void setMouseIn(bool in);

    void updateTrackingAreas() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void viewWillMoveToWindow(platform::Window* window) override;
    void setHidden(bool hidden) override;

private:
    bool mouseIn_ = false;
};
