#include "app/interface/SPNewClicksPanel.h"

#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPNewClicksPanelBackgroundView.h"
#include "app/interface/SPNewClicksPanelBorderView.h"
#include "app/interface/SPNewClicksPanelButton.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/UserDefaultsController.h"

using platform::View;

SPNewClicksPanel::SPNewClicksPanel()
    : Panel(platform::Rect(), true), borderView_(std::make_shared<SPNewClicksPanelBorderView>()) {
    setContentView(std::make_shared<SPNewClicksPanelBackgroundView>());
    borderView_->setAutoresizingMask(View::widthSizable | View::heightSizable);
    contentView()->addSubview(borderView_);
    setFloatingPanel(true);
    setOpaque(false);
    setBackgroundColor(platform::Color::clear());
    setMovableByWindowBackground(true);
    setLevel(platform::WindowLevelKey::status);
    bind("panelEnabled", platform::Binding::toDefaults(platform::UserDefaultsController::shared(),
                                                       SPPrefsKeyPath(SPPrefsKey::AutoClickOn)));
}

std::shared_ptr<SPNewClicksPanelButton> SPNewClicksPanel::buttonWithFrame(platform::Rect frame) const {
    auto button = std::make_shared<SPNewClicksPanelButton>(frame);
    button->setButtonType(platform::ButtonCell::ButtonType::pushOnPushOff);
    button->cell().setBezelStyle(platform::ButtonCell::kBezelTexturedSquare);
    // The symbol grows with the button: at the larger sizes a symbol kept at its own size would
    // sit small in a wide, empty button.
    button->cell().setImageScaling(platform::ButtonCell::ImageScaling::proportionallyUpOrDown);
    button->setAutoresizingMask(View::flexibleRightMargin | View::flexibleBottomMargin);
    return button;
}

void SPNewClicksPanel::resetBorder() {
    View* content = contentView();
    borderView_->setFrame(content->frame());
    content->addSubview(borderView_);
}

bool SPNewClicksPanel::setProperty(std::string_view key, const platform::Value& value) {
    if (key != "panelEnabled") return Panel::setProperty(key, value);
    const std::optional<bool> enabled = value.isNull() ? false : value.boolValue();
    if (!enabled) return false;
    setPanelEnabled(*enabled);
    return true;
}
