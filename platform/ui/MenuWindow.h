#pragma once

#include "platform/foundation/Observable.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>

namespace platform {

class Menu;
class MenuItem;
class MenuItemsView;

// A menu drawn as a window of its own, for desktops where the program shows its menus itself:
// its visible items in a column below the point given (titles, separators, check marks, the
// disabled ones dimmed), the item under the pointer highlighted. A release on an enabled item
// chooses it (a dwell's click, or a press and release by hand); Escape or a press outside the
// menu dismisses it. Main thread only.
class MenuWindow : public Window {
public:
    static constexpr double kItemHeight = 22;
    static constexpr double kSeparatorHeight = 9;

    MenuWindow(Menu& menu, Point topLeft);
    ~MenuWindow() override;

    bool canBecomeKeyWindow() const override { return false; }
    // Shows the menu and runs the main loop in the event-tracking mode until an item is chosen
    // (answered), the menu is dismissed, or `keepRunning` turns false (null); then orders it out.
    std::shared_ptr<MenuItem> run(const std::function<bool()>& keepRunning);

    // The item whose row holds the point (window coordinates), if it can be chosen.
    std::shared_ptr<MenuItem> itemAt(Point inWindow) const;

private:
    friend class MenuItemsView;
    void choose(std::shared_ptr<MenuItem> item);
    void dismiss();

    Menu& menu_;
    std::shared_ptr<MenuItemsView> view_;
    std::shared_ptr<MenuItem> chosen_;
    bool done_ = false;
};

}  // namespace platform
