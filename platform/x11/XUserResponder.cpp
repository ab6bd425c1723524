#include "platform/x11/XUserResponder.h"

#include "platform/ui/Alert.h"
#include "platform/ui/AlertWindow.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/OpenPanelWindow.h"
#include "platform/x11/DesktopEntries.h"

#include <algorithm>

namespace platform::x11 {

MenuResponse XUserResponder::respondToMenu(const Menu& /*menu*/) { return {}; }

AlertResponse XUserResponder::respondToAlert(const Alert& alert) {
    AlertWindow window(alert);
    const std::optional<size_t> pressed = window.run({});
    // Unanswered, the application is ending: the alert then answers nothing whatever is pressed.
    if (!pressed) return {};
    return AlertResponse{alert.buttons()[*pressed].title, 0};
}

OpenPanelResponse XUserResponder::respondToOpenPanel(const OpenPanel& panel) {
    std::vector<OpenPanelWindow::Choice> choices;
    for (const DesktopEntries::Entry& entry : applications_.all())
        choices.push_back({entry.name.empty() ? entry.identifier : entry.name, entry.path.string()});
    std::stable_sort(choices.begin(), choices.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    OpenPanelWindow window(panel, std::move(choices));
    return OpenPanelResponse{window.run({}), 0};
}

}  // namespace platform::x11
