#pragma once

#include "VXKit/foundation/VXBlockObserver.h"

#include "platform/foundation/ArrayController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/ShortcutRecorder.h"
#include "platform/ui/ShortcutRecorderDelegate.h"
#include "platform/ui/TabView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ToolbarContainerView.h"
#include "platform/ui/WindowController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SPPrefsPanelController;
class SPPrefsPopupsController;
class SPPrefsSoftwareController;

// The preferences window: a toolbar of panes over a tabless tab view, the panes from the
// interface file "Prefs" and from the pop-up, clicks-panel and software pane controllers. The
// window takes each pane's loaded height keeping its top edge, and opens on the pane last
// chosen ("PrefsLastUsedPanel"; a value naming no pane opens the Clicking pane). Besides
// binding its controls to the settings it turns the responsiveness slider into a dwell time,
// keeps two global shortcuts from sharing a key, adds applications to the application list and
// opens each pane's help. Making or opening the window writes no setting. Made once with
// make(); main thread only.
//
// Owner key paths for the interface files: "showWarning", "lastClickedAppId",
// "appFilterOptions", "clickSoundNames", "dragDropSoundNames". Actions: "resetAdjustments:",
// "addApplication:", "getHelp:".
class SPPrefsController : public platform::WindowController,
                          public platform::TabViewDelegate,
                          public platform::ToolbarDelegate,
                          public platform::ShortcutRecorderDelegate {
public:
    static constexpr const char* kDefaultPane = "prefs-Clicking";
    static constexpr const char* kToolbarIdentifier = "PrefsToolbar";
    static constexpr double kWindowWidth = 600;
    // Where each shortcut item puts its recorder.
    static constexpr double kRecorderX = 220;

    struct Pane {
        std::string identifier;
        std::string title;
        std::shared_ptr<platform::View> view;
        std::shared_ptr<platform::TabViewItem> tabViewItem;
        double panelHeight = 0;
        // Each direct subview's distance from the pane's top as loaded, so that hiding what lies
        // below the pane's height does not depend on where the view stood before.
        std::vector<double> subviewTops;
    };

    static std::shared_ptr<SPPrefsController> make();
    SPPrefsController();
    ~SPPrefsController() override;

    // The global shortcuts and the settings keys they are stored under.
    static std::vector<std::string> shortcutIdentifiers();
    // The settings key of each identifier, in order, as many as there are identifiers (one listed
    // twice gives its key twice).
    static std::vector<std::string> shortcutPrefsIdentifiers();
    static std::string prefsKeyForShortcutIdentifier(std::string_view identifier);
    static std::optional<std::string> shortcutIdentifierRemovePrefix(std::string_view key);
    static bool keyIsFKey(uint16_t keyCode);

    // The dwell time the responsiveness slider gives at s: nothing for a value that is no
    // number; s is held to the slider's range.
    static std::optional<double> dwellTimeForSensitivity(double s);
    // The help topic of a pane's help button, by its tag; nothing for the general help page.
    static std::optional<std::string> helpTopicForTag(int64_t tag);

    bool showWarning() const { return false; }
    std::optional<std::string> lastClickedAppId() const;
    static std::vector<std::string> appFilterOptions() { return {"Don't", "Only"}; }
    const std::vector<std::string>& clickSoundNames() const { return clickSoundNames_; }
    const std::vector<std::string>& dragDropSoundNames() const { return dragDropSoundNames_; }

    void resetAdjustments();
    // Centred on the screen, then shown.
    void showWindow() override;
    void changePanes(platform::Object* sender);
    void setWindowContentHeight(double height);
    void addApplication();
    // The open panel's choice: each application is added unless listed already; the program
    // itself is refused with an alert; a bundle without an identifier is skipped.
    void addApplicationsAtPaths(const std::vector<std::string>& paths);
    void setSensitivity(double s);
    void getHelp(int64_t tag);

    bool shortcutRecorderCanRecord(platform::ShortcutRecorder& recorder,
                                   const platform::ShortcutRecord& candidate) override;
    bool shortcutRecorderAllowsAnyFlags(platform::ShortcutRecorder& recorder, uint16_t keyCode) override;

    std::shared_ptr<platform::ToolbarItem> itemForItemIdentifier(platform::Toolbar& toolbar,
                                                                 const std::string& identifier,
                                                                 bool willBeInsertedIntoToolbar) override;
    std::vector<std::string> defaultItemIdentifiers(platform::Toolbar&) override { return {}; }
    std::vector<std::string> allowedItemIdentifiers(platform::Toolbar&) override { return paneIdentifiers(); }
    std::vector<std::string> selectableItemIdentifiers(platform::Toolbar&) override { return paneIdentifiers(); }
    void didSelectTabViewItem(platform::TabView& tabView, platform::TabViewItem& item) override;

    platform::Value property(std::string_view key) const override;
    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    platform::Object::Action actionNamed(std::string_view selector) override;

    const std::shared_ptr<platform::TabView>& tabView() const { return tabView_; }
    const std::shared_ptr<platform::Toolbar>& toolbar() const { return toolbar_; }
    const std::map<std::string, Pane>& panels() const { return panels_; }
    platform::CollectionView* shortcutsView() const { return shortcutsView_.get(); }
    platform::ArrayController* applicationsController() const { return applicationsController_.get(); }
    // The first recorder of a shortcut's settings key, or null.
    platform::ShortcutRecorder* recorderForKey(std::string_view key) const;
    // The open panel of the add command while it shows, or null.
    platform::OpenPanel* openPanel() const { return openPanel_.get(); }
    SPPrefsSoftwareController& softwareController() const { return *softwareController_; }
    SPPrefsPopupsController& popupsPrefsController() const { return *popupsPrefsController_; }
    SPPrefsPanelController& panelPrefsController() const { return *panelPrefsController_; }

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    void build();
    void hookUpNib();
    void setUpTabs();
    void setUpShortcuts();
    void fitShortcutsPane();
    std::vector<std::string> paneIdentifiers() const;
    std::shared_ptr<platform::View> shortcutItem(const platform::Value& identifier, size_t index);
    void applyFloatOnTop();
    void addBundleIdentifier(const std::string& identifier);

    std::vector<std::shared_ptr<platform::Object>> topLevelObjects_;
    std::shared_ptr<platform::TabView> tabView_;
    std::shared_ptr<platform::Toolbar> toolbar_;
    std::shared_ptr<platform::ToolbarContainerView> frameView_;
    std::map<std::string, Pane> panels_;
    std::vector<std::string> clickSoundNames_;
    std::vector<std::string> dragDropSoundNames_;
    std::shared_ptr<platform::CollectionView> shortcutsView_;
    std::shared_ptr<platform::ArrayController> applicationsController_;
    std::map<std::string, std::shared_ptr<platform::View>> paneViews_;
    std::vector<std::shared_ptr<platform::ShortcutRecorder>> recorders_;
    std::shared_ptr<SPPrefsSoftwareController> softwareController_;
    std::shared_ptr<SPPrefsPopupsController> popupsPrefsController_;
    std::shared_ptr<SPPrefsPanelController> panelPrefsController_;
    std::unique_ptr<platform::OpenPanel> openPanel_;
    VXBlockObserver sensitivityObserver_;
    VXBlockObserver floatOnTopObserver_;
    platform::Observation lastClickedObservation_;
    bool sensitivityObserved_ = false;
};
