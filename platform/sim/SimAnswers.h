#pragma once

#include "platform/foundation/BoundedHistory.h"
#include "platform/ui/UserResponder.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform::sim {

// The person at the session answering the program's menus and alerts: scripted answers, used
// in the order queued, one per menu or alert shown; with none queued a menu is dismissed and
// an alert takes its first button. Everything shown is recorded, with the answer it got (and
// whether a scripted answer named something it did not have): the newest kKept of each kind, and
// how many in all.
class SimAnswers final : public UserResponder {
public:
    static constexpr size_t kKept = 256;
    struct ShownMenu {
        TimePoint time = 0;
        std::vector<std::string> items;      // titles of the visible items; separators as "-"
        std::vector<std::string> choosable;  // titles of the items that could be chosen
        MenuResponse response;
        bool scripted = false;
        // The scripted answer named no item that could be chosen: nothing was chosen.
        bool missed = false;
    };
    struct ShownAlert {
        TimePoint time = 0;
        std::string message;
        std::string informative;
        std::vector<std::string> buttons;
        AlertResponse response;
        bool scripted = false;
        // The scripted answer named no button of the alert: none was pressed.
        bool missed = false;
    };

    struct ShownOpenPanel {
        TimePoint time = 0;
        std::string prompt;
        std::vector<std::string> allowedFileTypes;
        OpenPanelResponse response;
        bool scripted = false;
    };

    void chooseMenuItem(std::string title, TimeInterval after = 0);
    void dismissMenu(TimeInterval after = 0);
    void pressAlertButton(std::string title, TimeInterval after = 0);
    // The next open panel: these paths are chosen; with none it is cancelled.
    void chooseFiles(std::vector<std::string> paths, TimeInterval after = 0);
    void cancelOpenPanel(TimeInterval after = 0);

    const BoundedHistory<ShownMenu>& shownMenus() const { return menus_; }
    const BoundedHistory<ShownAlert>& shownAlerts() const { return alerts_; }
    const BoundedHistory<ShownOpenPanel>& shownOpenPanels() const { return openPanels_; }
    bool hasPendingAnswers() const {
        return !menuAnswers_.empty() || !alertAnswers_.empty() || !openPanelAnswers_.empty();
    }
    // The answers still queued, as the user would say them ("the menu answer "Quit""), oldest
    // first: no menu, alert or open panel showed to take them.
    std::vector<std::string> pendingAnswers() const;

    MenuResponse respondToMenu(const Menu& menu) override;
    AlertResponse respondToAlert(const Alert& alert) override;
    OpenPanelResponse respondToOpenPanel(const OpenPanel& panel) override;

private:
    std::deque<MenuResponse> menuAnswers_;
    std::deque<AlertResponse> alertAnswers_;
    BoundedHistory<ShownMenu> menus_{kKept};
    BoundedHistory<ShownAlert> alerts_{kKept};
    std::deque<OpenPanelResponse> openPanelAnswers_;
    BoundedHistory<ShownOpenPanel> openPanels_{kKept};
};

}  // namespace platform::sim
