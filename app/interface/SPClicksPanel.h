#pragma once

#include "platform/ui/Panel.h"

#include <memory>

class SPClicksPanelButton;

// The HUD-style clicks panel of the same family as SPNewClicksPanel: a non-activating utility
// panel that never takes the keyboard, with plainly drawn buttons. Kept for the family; the
// clicks panel uses SPNewClicksPanel.
class SPClicksPanel : public platform::Panel {
public:
    SPClicksPanel();

    // A new push-on, push-off button of that frame.
    std::shared_ptr<SPClicksPanelButton> buttonWithFrame(platform::Rect frame) const;

    bool canBecomeKeyWindow() const override { return false; }
    bool canBecomeMainWindow() const { return false; }
};
