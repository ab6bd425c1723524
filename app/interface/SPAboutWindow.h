#pragma once

#include "platform/ui/Window.h"

// The about box's window: borderless, yet it takes the keyboard, so that Escape and Command-W
// close it as they close any window the user is done with.
class SPAboutWindow : public platform::Window {
public:
    // The key of "W", whatever the keyboard layout.
    static constexpr uint16_t kKeyCodeW = 13;

    using platform::Window::Window;

    bool canBecomeKeyWindow() const override { return true; }
    void keyDown(const platform::Event& event) override;
};
