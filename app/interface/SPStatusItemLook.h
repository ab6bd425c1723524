#pragma once

#include "VXKit/interface/VXStatusItemControllerDelegate.h"

#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"

// The look of the application's status item (the class Info.plist names for the kit's
// controller): the icon, its size and width, option-click hides it, a right click opens the
// menu. Resting on the icon is an activation area of the engine (with the StatusItemHover
// setting): entering sets it, leaving clears it, and so does every kind of click on the icon,
// so that a click never leaves a pending switch-on behind.
class SPStatusItemLook : public platform::Object, public VXStatusItemControllerDelegate {
public:
    SPStatusItemLook();

    std::optional<platform::Image> statusItemImage() override;
    platform::Size statusItemImageSize() override { return {14, 19}; }
    std::optional<double> statusItemWidth() override { return 21.0; }
    bool statusItemHideOnAltClick() override { return true; }
    bool statusItemOpenMenuOnRightClick() override { return true; }
    // The colour of the icon's glow: purple. The kit asks nothing of it.
    static platform::Color statusItemGlowColor() { return platform::Color::purple(); }
    void mouseEnteredStatusItem() override;
    void mouseExitedStatusItem() override;

private:
    platform::Observation clicked_;
};
