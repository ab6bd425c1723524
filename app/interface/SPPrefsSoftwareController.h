#pragma once

#include "platform/ui/ViewController.h"

class SPPrefsController;

// The Software pane (interface file "PrefsSoftware"): start at login through the login-items
// controller, the click counter, the about box and the pane's help. Owner key path for the file:
// "loginController.startAtLogin" (read and written). Actions: "aboutApp:", "getHelp:".
class SPPrefsSoftwareController : public platform::ViewController {
public:
    SPPrefsSoftwareController() : platform::ViewController("PrefsSoftware") {}

    // Not owned: the preferences controller owns the pane.
    SPPrefsController* prefsController() const { return prefsController_; }
    void setPrefsController(SPPrefsController* controller) { prefsController_ = controller; }

    void aboutApp();

    platform::Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const platform::Value& value) override;
    Action actionNamed(std::string_view selector) override;

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    SPPrefsController* prefsController_ = nullptr;
};
