#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/WindowDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VXSpinningProgressIndicator;
class VXStatusBubbleWindow;

namespace platform {
class Button;
class View;
}  // namespace platform

// The guide a user meets in a bubble below the status item: the welcome page of the first run,
// the page after an upgrade, the accessibility guide that leads the user to grant the program
// the permission it needs, the warning when the permission was taken away, the confirmation
// when it arrives, and the tutorial page. Every page is a view of the interface file "Welcome";
// one shows at a time, and its buttons act by their tags (handleButton).
//
// While the first-run welcome page shows, the engine is held: it makes no clicks. Whatever ends
// that page (its continue button, another page, the window closing) releases the hold, so that
// a user who never pressed continue is not left with a program that cannot click or open its
// menu.
//
// Each page shown and each button pressed is journalled ("welcome: <page>", "welcome: pressed
// ..."). Observable key "isTryingToTurnOnAx". Main thread.
class SPWelcomeWindowController : public platform::Object, public platform::WindowDelegate {
public:
    // The interface file of the pages.
    static constexpr const char* kInterfaceName = "Welcome";

    // Null when the interface file cannot be loaded; nothing of the failed guide stays.
    static std::shared_ptr<SPWelcomeWindowController> make();
    ~SPWelcomeWindowController() override;

    void doLoading();
    void doWelcome();
    void doWarning();
    void doAX();
    void doTutorial();
    void doUpgradeWelcome();
    // The guide's first page for the system the program runs on.
    void doAXManual();
    void doAX2();
    void doAX2mav();
    void doAXDone();
    // Closes the window and takes its page away.
    void donePopup();
    // The page buttons' action.
    void handleButton(int64_t tag);
    // Draws the user's eye to the guide (the welcome page as it shows, a click on the status item
    // while the engine is held): shows the window again when it was closed, and bounces it;
    // the journal tells it ("attention").
    void bringAttentionToWindow();

    bool waiting() const { return waiting_; }
    void setWaiting(bool waiting) { setValueForKey("waiting", waiting_, waiting); }
    bool isTryingToTurnOnAx() const { return isTryingToTurnOnAx_; }
    void setIsTryingToTurnOnAx(bool trying) { setValueForKey("isTryingToTurnOnAx", isTryingToTurnOnAx_, trying); }
    VXStatusBubbleWindow& window() const { return *window_; }
    // The page the window shows ("" for none), by its journal name.
    std::string pageShown() const;
    // The engine is held by the welcome page.
    bool isHoldingEngine() const { return holdingEngine_; }

    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    Action actionNamed(std::string_view selector) override;
    void windowWillClose(platform::Window& window) override;

    // Use make().
    SPWelcomeWindowController();

private:
    bool load();
    // Shows the page in the window; the one helper through which every page goes, so that
    // leaving the welcome page always releases the engine.
    void show(const std::shared_ptr<platform::View>& page);
    void bringForward();
    void releaseEngine();
    void accessibilityChanged();
    const std::shared_ptr<platform::View>& page(const char* outlet) const;
    std::string nameOf(const platform::View* page) const;

    std::unique_ptr<VXStatusBubbleWindow> window_;
    std::vector<std::shared_ptr<platform::Object>> topLevelObjects_;
    std::map<std::string, std::shared_ptr<platform::View>, std::less<>> pages_;
    std::shared_ptr<platform::Button> startupSetting_;
    std::shared_ptr<VXSpinningProgressIndicator> progress_;
    std::shared_ptr<VXSpinningProgressIndicator> progress2_;
    bool waiting_ = false;
    bool isTryingToTurnOnAx_ = false;
    bool holdingEngine_ = false;
    platform::Observation accessObservation_;
};
