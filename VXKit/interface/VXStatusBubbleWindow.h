#pragma once

#include "VXKit/interface/VXBubbleWindow.h"

// The bubble that hangs below the status-bar item, above all other windows (the main-menu level
// plus one). It attaches to the item's window whenever it is shown and whenever the status item
// controller adds or removes the icon; while there is no icon it points just below the menu bar,
// where the icon would stand.
class VXStatusBubbleWindow : public VXBubbleWindow {
public:
    // Below the item's bottom edge, at its middle.
    static constexpr double kAttachmentYOffset = -2;

    explicit VXStatusBubbleWindow(platform::Rect contentRect = {});

    // Attaches to the status item's window, or, without an icon, points at the place it would
    // have.
    void reattach();
    // Where the nub points while there is no icon.
    static platform::Point pointWithoutIcon();

    bool canBecomeKeyWindow() const override { return canBeKey_; }
    bool canBecomeMainWindow() const { return false; }
    bool canBeKey() const { return canBeKey_; }
    void setCanBeKey(bool canBeKey) { canBeKey_ = canBeKey; }

    // Re-attached first: the icon may have come or gone since the bubble was last shown.
    void makeKeyAndOrderFront() override;

private:
    bool canBeKey_ = true;
    platform::Observation iconObservation_;
};
