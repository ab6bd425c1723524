#include "platform/sim/SimAnswers.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OpenPanel.h"

namespace platform::sim {

void SimAnswers::chooseMenuItem(std::string title, TimeInterval after) {
    menuAnswers_.push_back(MenuResponse{std::move(title), after});
}

void SimAnswers::dismissMenu(TimeInterval after) { menuAnswers_.push_back(MenuResponse{std::nullopt, after}); }

void SimAnswers::pressAlertButton(std::string title, TimeInterval after) {
    alertAnswers_.push_back(AlertResponse{std::move(title), after});
}

void SimAnswers::chooseFiles(std::vector<std::string> paths, TimeInterval after) {
    openPanelAnswers_.push_back(OpenPanelResponse{std::move(paths), after});
}

void SimAnswers::cancelOpenPanel(TimeInterval after) {
    openPanelAnswers_.push_back(OpenPanelResponse{std::nullopt, after});
}

OpenPanelResponse SimAnswers::respondToOpenPanel(const OpenPanel& panel) {
    ShownOpenPanel shown{Clock::current().now(), panel.prompt(), panel.allowedFileTypes(), {}, false};
    if (!openPanelAnswers_.empty()) {
        shown.response = openPanelAnswers_.front();
        shown.scripted = true;
        openPanelAnswers_.pop_front();
    }
    openPanels_.add(shown);
    return shown.response;
}

MenuResponse SimAnswers::respondToMenu(const Menu& menu) {
    ShownMenu shown;
    shown.time = Clock::current().now();
    for (const auto& item : menu.items())
        if (!item->isHidden()) shown.items.push_back(item->isSeparatorItem() ? "-" : item->title());
    if (!menuAnswers_.empty()) {
        shown.response = menuAnswers_.front();
        shown.scripted = true;
        menuAnswers_.pop_front();
    }
    menus_.add(shown);
    return shown.response;
}

AlertResponse SimAnswers::respondToAlert(const Alert& alert) {
    ShownAlert shown{Clock::current().now(), alert.messageText(), alert.informativeText(), {}, {}, false};
    for (const auto& button : alert.buttons()) shown.buttons.push_back(button.title);
    if (!alertAnswers_.empty()) {
        shown.response = alertAnswers_.front();
        shown.scripted = true;
        alertAnswers_.pop_front();
    }
    alerts_.add(shown);
    return shown.response;
}

}  // namespace platform::sim
