#pragma once

#include "VXKit/foundation/VXBlockObserver.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SPPrefsController;

// The Panel pane (interface file "PrefsPanel"): eight check boxes, each with its click's image,
// choose the clicks the clicks panel offers; a click on one writes "ClicksPanelClicks" at once.
// Names the pane does not offer keep their places in the setting, and opening the pane writes
// nothing. The boxes and images are enabled while the panel is shown ("ClicksPanelShown"); Lock's
// also only while another click is chosen. Outlet "buttonBox"; actions "checkBoxClicked:" and
// "getHelp:".
class SPPrefsPanelController : public platform::ViewController {
public:
    // The click name of each control's tag.
    static constexpr std::array<const char*, 8> kButtonOrder = {
        "Click", "Double-Click", "Drag", "ToggleControl", "ToggleOption", "ToggleShift", "ToggleCommand", "Lock"};

    SPPrefsPanelController();
    ~SPPrefsPanelController() override;

    SPPrefsController* prefsController() const { return prefsController_; }
    void setPrefsController(SPPrefsController* controller) { prefsController_ = controller; }

    // Writes the chosen clicks, in tag order, keeping names the pane does not offer where they
    // stand; then Lock's enabling.
    void updatePanelClicks();
    // "ClicksPanelClicks" after a box changed, from the list before and the names of the boxes on
    // (in tag order): every name keeps its place, those the pane offers once each; a newly
    // ticked one goes in tag order among the offered ones.
    static std::vector<std::string> panelClicksAfterChange(const std::vector<std::string>& before,
                                                           const std::vector<std::string>& chosen);
    void checkBoxClicked() { updatePanelClicks(); }
    // Lock is enabled while the panel shows and a click other than Lock is chosen.
    void updateLockEnabled();

    const std::vector<std::shared_ptr<platform::Button>>& checkBoxArray() const { return checkBoxes_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& imageArray() const { return images_; }

    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    Action actionNamed(std::string_view selector) override;
    void awakeFromInterface() override;

private:
    // The boxes that are on, by name, in tag order.
    std::vector<std::string> chosenNames() const;

    SPPrefsController* prefsController_ = nullptr;
    std::shared_ptr<platform::View> buttonBox_;
    std::vector<std::shared_ptr<platform::Button>> checkBoxes_;
    std::vector<std::shared_ptr<platform::ImageView>> images_;
    std::vector<VXBlockObserver> observers_;
};
