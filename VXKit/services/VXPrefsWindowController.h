#pragma once

#include "VXKit/services/VXCommonPanel.h"

#include "platform/ui/TabView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ToolbarContainerView.h"
#include "platform/ui/WindowController.h"
#include "platform/ui/WindowDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A preferences window whose toolbar switches between panes: the window takes the height of the
// pane shown and the width of the widest one (or a fixed width), and the pane last chosen comes
// back next time ("VXPrefsLastUsedPanel"). A subclass supplies the panes and the toolbar order;
// make it with make<Subclass>() (or sharedInstance), which builds the window from them. The
// subclass's definitions are trusted: every toolbar identifier must be a pane, and there must be
// at least one. Main thread only.
class VXPrefsWindowController : public platform::WindowController,
                                public platform::WindowDelegate,
                                public platform::TabViewDelegate,
                                public platform::ToolbarDelegate {
public:
    static constexpr const char* kLastUsedPanelKey = "VXPrefsLastUsedPanel";
    static constexpr const char* kToolbarIdentifier = "VXPrefsToolbar";

    // A pane as the subclass defines it: the view it shows ("viewController"'s view), its label
    // and the name of its toolbar image.
    struct PaneDefinition {
        std::shared_ptr<platform::View> view;
        std::string title;
        std::string imageName;
    };
    // A pane as built: the definition plus its tab item and the content height it wants.
    struct Pane : PaneDefinition {
        std::shared_ptr<platform::TabViewItem> tabViewItem;
        double viewHeight = 0;
    };

    template <class Controller = VXPrefsWindowController>
    static std::shared_ptr<Controller> make() {
        auto controller = std::make_shared<Controller>();
        controller->build();
        return controller;
    }
    // One instance for the base and every subclass: whichever class asks first makes it.
    template <class Controller = VXPrefsWindowController>
    static VXPrefsWindowController& sharedInstance() {
        std::shared_ptr<VXPrefsWindowController>& instance = sharedSlot();
        if (!instance) instance = make<Controller>();
        return *instance;
    }
    // Ends the shared instance (between sessions).
    static void resetSharedInstance() { sharedSlot().reset(); }

    // What a subclass supplies. A width of 0 or less means the widest pane's.
    virtual double prefsWindowWidth() const { return 0; }
    virtual std::string prefsWindowTitle() const { return ""; }
    virtual std::map<std::string, PaneDefinition> prefsPanelsDefinition() const { return {}; }
    // Pane identifiers in toolbar order; the first is the fallback pane.
    virtual std::vector<std::string> prefsToolbarDefinition() const { return {}; }

    // Centred on the screen, in front and key.
    void showWindow() override;
    // Marks the pane's toolbar item selected, then setPane.
    void selectPane(const std::string& identifier);
    // Shows the pane and remembers it.
    void setPane(const std::string& identifier);
    // The action of every toolbar item: the tag is the pane's tab index.
    void changePanes(platform::Object* sender);
    // Keeps the window's top edge where it is. No frame animation here: the change is at once.
    void setWindowContentHeight(double height, bool animate);
    void updateHeightForIdentifier(const std::string& identifier);
    // A new height for the pane showing that view; the window follows when it shows it.
    void setHeight(double height, const platform::View& view);

    std::shared_ptr<platform::ToolbarItem> itemForItemIdentifier(platform::Toolbar& toolbar,
                                                                 const std::string& identifier,
                                                                 bool willBeInsertedIntoToolbar) override;
    std::vector<std::string> defaultItemIdentifiers(platform::Toolbar&) override { return {}; }
    std::vector<std::string> allowedItemIdentifiers(platform::Toolbar&) override { return paneIdentifiers(); }
    std::vector<std::string> selectableItemIdentifiers(platform::Toolbar&) override { return paneIdentifiers(); }
    void didSelectTabViewItem(platform::TabView& tabView, platform::TabViewItem& item) override;

    VXCommonPanel* panel() const { return panel_.get(); }
    const std::shared_ptr<platform::TabView>& tabView() const { return tabView_; }
    const std::shared_ptr<platform::Toolbar>& toolbar() const { return toolbar_; }
    // The window's root: the toolbar above, the tab view's container below.
    const std::shared_ptr<platform::ToolbarContainerView>& frameView() const { return frameView_; }
    const std::map<std::string, Pane>& panels() const { return panels_; }
    double largestWidth() const { return largestWidth_; }

protected:
    void build();

private:
    static std::shared_ptr<VXPrefsWindowController>& sharedSlot();
    std::vector<std::string> paneIdentifiers() const;
    std::string firstPane(const std::vector<std::string>& toolbarOrder) const;

    std::shared_ptr<VXCommonPanel> panel_;
    std::shared_ptr<platform::TabView> tabView_;
    std::shared_ptr<platform::Toolbar> toolbar_;
    std::shared_ptr<platform::ToolbarContainerView> frameView_;
    std::map<std::string, Pane> panels_;
    double largestWidth_ = 0;
};
