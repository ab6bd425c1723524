#pragma once

#include "platform/ui/Panel.h"

// The kit's panel for windows that take typing but should not become the application's main
// window (preferences).
class VXCommonPanel : public platform::Panel {
public:
    using platform::Panel::Panel;

    bool canBecomeKeyWindow() const override { return true; }
    bool canBecomeMainWindow() const { return false; }
};
