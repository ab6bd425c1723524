#pragma once

#include "platform/ui/Button.h"

// A button of the HUD-style clicks panel, drawn by SPClicksPanelButtonCell.
class SPClicksPanelButton : public platform::Button {
public:
    explicit SPClicksPanelButton(platform::Rect frame = {});
};
