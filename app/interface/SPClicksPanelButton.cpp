#include "app/interface/SPClicksPanelButton.h"

#include "app/interface/SPClicksPanelButtonCell.h"

SPClicksPanelButton::SPClicksPanelButton(platform::Rect frame)
    : Button(std::make_unique<SPClicksPanelButtonCell>(), frame) {}
