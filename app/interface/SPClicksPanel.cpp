#include "app/interface/SPClicksPanel.h"

#include "app/interface/SPClicksPanelButton.h"

SPClicksPanel::SPClicksPanel() : Panel(platform::Rect(), true) {}

std::shared_ptr<SPClicksPanelButton> SPClicksPanel::buttonWithFrame(platform::Rect frame) const {
    auto button = std::make_shared<SPClicksPanelButton>(frame);
    button->setButtonType(platform::ButtonCell::ButtonType::pushOnPushOff);
    button->cell().setBezelStyle(platform::ButtonCell::kBezelTexturedSquare);
    button->cell().setImageScaling(platform::ButtonCell::ImageScaling::proportionallyDown);
    return button;
}
