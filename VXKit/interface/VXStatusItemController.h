#pragma once

#include "VXKit/foundation/VXPrefsObserver.h"
#include "VXKit/interface/VXEscapableItemDelegate.h"
#include "VXKit/interface/VXStatusItemControllerDelegate.h"

#include "platform/events/Event.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Color.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuDelegate.h"
#include "platform/ui/StatusItem.h"
#include "platform/ui/WindowDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class VXStatusBubbleWindow;
class VXStatusItemView;

// The process's one status-bar item: a tinted icon from a delegate (an instance of the class
// that Info.plist names under VXStatusItemDelegateClass), clicks routed by kind (left, right,
// option), the status menu opened under rules that keep it from re-opening at once, the icon
// enabled or dimmed, hidden and restored through the setting VXStatusItemHideIcon, and pointer
// hover reported to the delegate.
//
// Instead of a menu the item can open an attached bubble window, which fades in below the icon,
// and fades out on a click on the icon, Escape, a click elsewhere or another window becoming key,
// unless it is sticky. (This program always attaches a menu; the kit offers both.)
//
// Every kind of click posts VXStatusItemClickedNotification (a right click also the right-click
// one), so that whoever waits on the pointer resting on the icon knows it was clicked. Removing
// the icon with the pointer on it tells the delegate the pointer left.
//
// Observable keys: "enabled", "ready", "temporarilyInMenu", "iconVisible". Main thread only.
class VXStatusItemController : public platform::Observable,
                               public platform::MenuDelegate,
                               public platform::WindowDelegate,
                               public VXEscapableItemDelegate,
                               private VXPrefsObserver {
public:
    static constexpr const char* kClickedNotification = "VXStatusItemClickedNotification";
    static constexpr const char* kRightClickedNotification = "VXStatusItemRightClickedNotification";
    // Posted after the icon was added or removed, so that windows attached to it follow.
    static constexpr const char* kIconDidChangeNotification = "VXStatusItemIconDidChangeNotification";
    static constexpr const char* kHideIconKey = "VXStatusItemHideIcon";
    static constexpr const char* kDelegateClassKey = "VXStatusItemDelegateClass";
    // A closed menu opens again on a plain request only after this long (clicks force it).
    static constexpr double kReopenDelay = 0.3;
    // The attached window's fades.
    static constexpr double kWindowFadeIn = 0.001;
    static constexpr double kWindowFadeOut = 0.15;

    // Made on first use; kept for the rest of the run.
    static VXStatusItemController& sharedInstance();
    static bool hasSharedInstance();
    // Ends the shared controller and its item (between sessions).
    static void destroySharedInstance();

    static platform::Color defaultColor() { return platform::Color::black(); }
    static platform::Color highlightColor() { return platform::Color::white(1); }
    static platform::Color disabledColor() { return {0.5, 0.5, 0.5, 1.0}; }

    VXStatusItemController();
    ~VXStatusItemController() override;
    VXStatusItemController(const VXStatusItemController&) = delete;
    VXStatusItemController& operator=(const VXStatusItemController&) = delete;

    bool temporarilyInMenu() const { return temporarilyInMenu_; }
    void setTemporarilyInMenu(bool on) { setValueForKey("temporarilyInMenu", temporarilyInMenu_, on); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { setValueForKey("enabled", enabled_, enabled); }
    bool ready() const { return ready_; }
    void setReady(bool ready) { setValueForKey("ready", ready_, ready); }
    bool override() const { return override_; }
    void setOverride(bool held) { override_ = held; }
    // The attached window stays open when it loses key status, on Escape and on clicks elsewhere.
    bool sticky() const { return sticky_; }
    void setSticky(bool sticky) { sticky_ = sticky; }
    // The menu or the attached window is open.
    bool menuIsOpen() const { return menuIsOpen_; }
    bool canOpenMenu() const { return canOpenMenu_; }

    // Null when the class Info.plist names is unknown or is no status-item delegate.
    VXStatusItemControllerDelegate* delegate() const { return delegate_; }
    // Null while the icon is hidden.
    platform::StatusItem* statusItem() const { return statusItem_.get(); }
    platform::Menu* statusMenu() const { return statusMenu_.get(); }
    // Shown on a click when there is no menu; null until one is attached.
    VXStatusBubbleWindow* statusWindow() const { return statusWindow_.get(); }
    // The window of the item in the menu bar (what bubble windows attach to); null while the
    // icon is hidden.
    platform::Window* statusItemWindow() const;

    // The icon in one colour; nothing without a delegate or for an empty size.
    std::optional<platform::Image> statusImageWithColor(platform::Color color) const;
    void updateImage();
    void addStatusIcon();
    void removeStatusIcon();
    void displayStatusIcon();

    void attachMenu(std::shared_ptr<platform::Menu> menu);
    // The window to open on a click when there is no menu: attached below the icon, its
    // delegate the controller, ordered out when a fade to nothing ends.
    void attachWindow(std::shared_ptr<VXStatusBubbleWindow> window);
    // Opens the menu, or without one opens or closes the attached window, unless held, not
    // ready, or (without force) open or within the re-open delay.
    void showAttachedMenu(bool force = false);
    // Points the window at the icon, fades it in at once and makes it key.
    void openAttachedWindow();
    // Only while open: fades the window out.
    void closeAttachedWindow();
    void closeIfNotSticky();
    // What closes the window unless it is sticky: another window became key, a click elsewhere
    // (for the kit's users to report), Escape in the window.
    void windowDidResignKey(platform::Window& window) override;
    void userClickedElsewhere() { closeIfNotSticky(); }
    void escapeKeyWasPressed() override { closeIfNotSticky(); }

    // The three kinds of click.
    void doLeftClickAction();
    void doRightClickAction();
    void doAlternateAction();
    // Routes a mouse-down on the icon by its kind: option first, then control or the right
    // button, else a left click (the button and the legacy view agree).
    void statusButtonClicked(const platform::Event& event);

    bool iconVisible() const;
    void setIconVisible(bool visible);
    std::string informativeString() const;

    void menuWillOpen(platform::Menu& menu) override;
    void menuDidClose(platform::Menu& menu) override;

    // The legacy view's drawing: background, highlighted while the menu is open, and the icon
    // in the colour of the state.
    void drawInRect(platform::Graphics& g, const platform::Rect& rect) const;

private:
    void opening();
    void closing();
    void observeValueForKeyPath(const platform::Change& change) override;
    void iconWasHidden();
    void mouseEntered();
    void mouseExited();
    void post(const char* name);
    double itemLength() const;
    static std::string localized(const std::string& key);

    bool temporarilyInMenu_ = false;
    bool enabled_ = false;
    bool ready_ = false;
    bool override_ = false;
    bool sticky_ = false;
    bool menuIsOpen_ = false;
    bool canOpenMenu_ = false;
    bool pointerInside_ = false;
    // Counts the icon's additions and removals, so that a late re-open block of an earlier icon
    // changes nothing.
    uint64_t iconGeneration_ = 0;
    std::shared_ptr<platform::Object> delegateObject_;
    VXStatusItemControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<platform::StatusItem> statusItem_;
    std::shared_ptr<VXStatusItemView> view_;
    std::shared_ptr<platform::Menu> statusMenu_;
    std::shared_ptr<VXStatusBubbleWindow> statusWindow_;
    platform::Observation enabledObservation_;
    platform::Observation readyObservation_;
    platform::Observation temporarilyObservation_;
    platform::WeakSelf<VXStatusItemController> self_{this};
};
