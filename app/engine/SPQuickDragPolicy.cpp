#include "app/engine/SPQuickDragPolicy.h"

#include "app/engine/SPApplicationHelpers.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/UserDefaults.h"

namespace {

const std::set<std::string> kDraggableWindowSubroles = {
    "AXFloatingWindow", "AXSystemFloatingWindow", "AXDialog", "AXSystemDialog", "AXUnknown"};

}  // namespace

SPQuickDragPolicy::SPQuickDragPolicy()
    : quickDragDisallowedRoles_{"AXButton",     "AXMenuItem",     "AXMenuButton",
                                "AXMenuBarItem", "AXMenuBar",     "AXMenu",
                                "AXCheckBox",   "AXPopUpButton",  "AXColorWell",
                                "AXDisclosureTriangle", "AXRadioButton", "AXDockItem"} {}

bool SPQuickDragPolicy::canQuickDragWithEvent(const SPClickEvent& event, bool lockModifier) const {
    if (lockModifier) return false;
    if (!platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::QuickDragOn)))
        return false;
    if (!placeQualifies(event)) return false;
    return quickDragDisallowedRoles_.count(event.uiState().mouseElementRole) == 0;
}

bool SPQuickDragPolicy::placeQualifies(const SPClickEvent& event) const {
    const SPUIState& ui = event.uiState();
    // Without an element nothing is known of the place (a busy application, pid 0).
    if (!ui.mouseElement) return false;
    const bool frontmost = ui.focusedPid == ui.mousePid;
    const bool window = !ui.mouseWindow || ui.mouseWindowIsMain ||
                        kDraggableWindowSubroles.count(ui.mouseWindowSubrole) > 0;
    if (frontmost && window) return true;
    // In a Finder window, the ancestor just below the outermost one is its scroll area.
    const auto& ancestors = ui.mouseElementAncestorRoles;
    return SPBundleIdentifiersEqual(ui.mouseAppId, "com.apple.finder") && ancestors.size() >= 2 &&
           ancestors[ancestors.size() - 2] == "AXScrollArea";
}
