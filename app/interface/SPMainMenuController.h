#pragma once

#include "VXKit/foundation/VXPrefsObserver.h"

#include "platform/foundation/Object.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuDelegate.h"

#include <memory>

class SPWelcomeWindowController;

// The status menu's controller, made by the main interface file: it hands the menu (outlet
// "statusMenu") to the status item, forwards the menu's opening and closing to it, keeps the
// on/off item's title (outlet "onOffItem") in step with "AutoClickOn" however clicking is
// switched, and carries the actions of the help, tutorial, user-guide, feedback and on/off
// items. Main thread.
class SPMainMenuController : public platform::Object, public platform::MenuDelegate, private VXPrefsObserver {
public:
    static constexpr const char* kTurnOnTitle = "Turn On Stillpress";
    static constexpr const char* kTurnOffTitle = "Turn Off Stillpress";

    SPMainMenuController();
    ~SPMainMenuController() override;

    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    Action actionNamed(std::string_view selector) override;
    // Titles the on/off item, attaches the menu to the status item and becomes its delegate; also
    // follows the guide the application made so far (the first run's or the upgrade's).
    void awakeFromInterface() override;

    // The on/off item's title from "AutoClickOn".
    void updateItems();

    void menuWillOpen(platform::Menu& menu) override;
    void menuDidClose(platform::Menu& menu) override;

    void onlineHelp();
    void onlineTutorial();
    // The bundle's user guide in the user's browser; the online help when the bundle has none.
    void showHelp();
    // Switches clicking the other way; without the accessibility permission the engine refuses
    // and asks for the guide instead.
    void onOffMenuItemAction();
    void sendFeedback();
    bool pullDown() const { return false; }

    const std::shared_ptr<platform::Menu>& statusMenu() const { return statusMenu_; }
    const std::shared_ptr<platform::MenuItem>& onOffItem() const { return onOffItem_; }

private:
    void observeValueForKeyPath(const platform::Change& change) override;

    std::shared_ptr<platform::Menu> statusMenu_;
    std::shared_ptr<platform::MenuItem> onOffItem_;
    platform::Observation guideObservation_;
};
