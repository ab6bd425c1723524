#include "platform/sim/SimAnswers.h"

#include "platform/foundation/time/Clock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OpenPanel.h"

#include <algorithm>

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
    for (const auto& item : menu.items()) {
        if (!item->isHidden()) shown.items.push_back(item->isSeparatorItem() ? "-" : item->title());
        if (item->isChoosable()) shown.choosable.push_back(item->title());
    }
    if (!menuAnswers_.empty()) {
        shown.response = menuAnswers_.front();
        shown.scripted = true;
        menuAnswers_.pop_front();
        const std::optional<std::string>& choice = shown.response.choose;
        shown.missed =
            choice && std::find(shown.choosable.begin(), shown.choosable.end(), *choice) == shown.choosable.end();
    }
    menus_.add(shown);
    return shown.response;
}

std::vector<std::string> SimAnswers::pendingAnswers() const {
    std::vector<std::string> pending;
    for (const MenuResponse& answer : menuAnswers_)
        pending.push_back(answer.choose ? "the menu answer \"" + *answer.choose + "\""
                                        : "the menu answer to dismiss it");
    for (const AlertResponse& answer : alertAnswers_)
        pending.push_back(answer.press ? "the alert answer \"" + *answer.press + "\"" : "the alert answer");
    for (const OpenPanelResponse& answer : openPanelAnswers_)
        pending.push_back(answer.choose ? "the open panel answer" : "the open panel answer to cancel it");
    return pending;
}

AlertResponse SimAnswers::respondToAlert(const Alert& alert) {
    ShownAlert shown{Clock::current().now(), alert.messageText(), alert.informativeText(), {}, {}, false};
    for (const auto& button : alert.buttons()) shown.buttons.push_back(button.title);
    if (!alertAnswers_.empty()) {
        shown.response = alertAnswers_.front();
        shown.scripted = true;
        alertAnswers_.pop_front();
        const std::optional<std::string>& press = shown.response.press;
        shown.missed = press && std::find(shown.buttons.begin(), shown.buttons.end(), *press) == shown.buttons.end();
    }
    alerts_.add(shown);
    return shown.response;
}

}  // namespace platform::sim
