#include "app/engine/SPClickIntelligence.h"

#include "VXKit/foundation/VXConfig.h"
#include "VXKit/foundation/VXCursorIdentification.h"
#include "VXKit/foundation/VXSystemInfo.h"
#include "VXKit/foundation/VXUIElement.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPClickIntelligenceEngine.h"
#include "app/engine/SPMouseTapState.h"
#include "app/engine/SPPrefs.h"
#include "app/engine/SPScreenEdges.h"
#include "app/engine/SPTouchTracking.h"
#include "app/engine/SPUIState.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/WindowList.h"

#include <limits>

namespace {

using Roles = std::set<std::string, std::less<>>;

const Roles kDraggableRoles = {"AXGrowArea", "AXValueIndicator", "AXScrollBar"};
const Roles kSystemWindowSubroles = {"AXSystemFloatingWindow", "AXSystemDialog"};
const Roles kUtilityWindowSubroles = {"AXFloatingWindow", "AXSystemFloatingWindow", "AXDialog", "AXSystemDialog"};
const Roles kQuickDragWindowSubroles = {"AXFloatingWindow", "AXSystemFloatingWindow", "AXDialog", "AXSystemDialog",
                                        "AXUnknown"};
const Roles kMenuItemRoles = {"AXMenuItem", "AXMenuBarItem"};

constexpr double kCloseButtonMaxDepth = 50;
constexpr double kTabStripHeight = 36;
constexpr double kTweetbotStripHeight = 52;

bool setting(SPExtraPrefsKey key) { return SPPrefs::boolValue(key); }
bool setting(SPPrefsKey key) { return SPPrefs::boolValue(key); }
int64_t integerSetting(SPPrefsKey key) { return SPPrefs::integerValue(key); }

template <class Set>
bool isIn(const Set& roles, const std::optional<std::string>& role) {
    return role && roles.count(*role) > 0;
}

bool sameApplication(const std::optional<std::string>& identifier, std::string_view expected) {
    return identifier && SPBundleIdentifiersEqual(*identifier, expected);
}

std::optional<std::string> roleOf(const VXUIElement::Ptr& element) { return element ? element->role() : std::nullopt; }

// The role of the nearest ancestor, from the walk the snapshot made.
std::optional<std::string> parentRole(const SPUIState& state) {
    const auto& roles = state.mouseElementAncestorRoles();
    return roles.empty() ? std::nullopt : roles.front();
}

// The six system resize cursors and the configured hashes. 0 is what a cursor without a readable
// bitmap hashes to: it names no cursor and never counts as a resizer.
std::set<uint32_t> resizeCursorHashes() {
    std::set<uint32_t> hashes;
    for (const platform::Cursor* cursor :
         {&platform::Cursor::resizeLeftCursor(), &platform::Cursor::resizeRightCursor(),
          &platform::Cursor::resizeLeftRightCursor(), &platform::Cursor::resizeUpCursor(),
          &platform::Cursor::resizeDownCursor(), &platform::Cursor::resizeUpDownCursor()})
        hashes.insert(VXCursorIdentification::superFastHash(cursor));
    for (int64_t hash : VXConfig::integerSetFromArrayWithConfigName("ResizeCursorsSFH"))
        if (hash > 0 && hash <= std::numeric_limits<uint32_t>::max()) hashes.insert(static_cast<uint32_t>(hash));
    hashes.erase(0);
    return hashes;
}

SPApplicationFilter::Identifiers mouseMovingApplications() {
    SPApplicationFilter::Identifiers identifiers;
    for (const std::string& identifier : VXConfig::stringSetFromArrayWithConfigName("MouseMovingApps"))
        identifiers.insert(identifier);
    return identifiers;
}

std::string formatted(std::string_view format, std::string_view argument) {
    std::string text(format);
    if (size_t at = text.find("%@"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

}  // namespace

SPClickIntelligence::SPClickIntelligence(SPClickIntelligenceEngine& engine, ResizeGripTest resizeGripTest)
    : engine_(engine),
      resizeGripTest_(std::move(resizeGripTest)),
      resizers_(resizeCursorHashes()),
      quickDragDisallowedRoles_{"AXButton",      "AXMenuItem", "AXMenuButton",  "AXMenuBarItem", "AXMenuBar",
                                "AXMenu",        "AXCheckBox", "AXPopUpButton", "AXColorWell",   "AXDisclosureTriangle",
                                "AXRadioButton", "AXDockItem"},
      mouseMovingApps_(mouseMovingApplications()) {}

// Special clicks

bool SPClickIntelligence::automaticDragsAllowed() const {
    // Automatic drags stand in for the default click, and only for a default that clicks: a
    // click chosen by hand is made as chosen, and with "No-Click" as the default resting the
    // pointer never presses anything unasked.
    SPClick* selected = engine_.selectedClick();
    const bool defaultClicks = integerSetting(SPPrefsKey::DefaultClick) == 0;
    return setting(SPPrefsKey::AutoClickOn) && setting(SPPrefsKey::AutoDragOn) && defaultClicks && selected &&
           selected == engine_.clickNamed("Click") && !engine_.lockModifier();
}

bool SPClickIntelligence::isTextInSafariToolbar(const SPUIState& state) const {
    if (!sameApplication(state.mouseAppId(), "com.apple.Safari") ||
        !sameApplication(state.activeAppId(), "com.apple.Safari"))
        return false;
    const std::set<std::string>& roles = state.mouseElementParents();
    if (!roles.count("AXToolbar") || roles.count("AXScrollArea")) return false;
    const VXUIElement::Ptr& element = state.mouseElement();
    VXUIElement::Ptr candidate;
    const std::optional<std::string>& role = state.mouseElementRole();
    if (role == "AXTextField" || role == "AXStaticText") {
        candidate = element;
    } else if (role == "AXGroup") {
        for (const platform::AXElement& child : element->children()) {
            VXUIElement::Ptr wrapped = VXUIElement::make(child, element->budget());
            if (roleOf(wrapped) == "AXTextField") {
                candidate = wrapped;
                break;
            }
        }
    }
    return candidate && candidate->genericAttributeWithName("AXValue").asString();
}

SPClick* SPClickIntelligence::titleStripDrag(const SPUIState& state) const {
    const VXUIElement::Ptr& element = state.mouseElement();
    const std::optional<std::string>& role = state.mouseElementRole();
    VXUIElement::Ptr window;
    bool tabStrip = false;
    bool toolbar = false;
    if (role == "AXWindow") {
        window = element;
    } else {
        const bool chrome = sameApplication(state.mouseAppId(), "com.google.Chrome");
        tabStrip = chrome && role == "AXTabGroup";
        toolbar = role == "AXToolbar" || (role == "AXGroup" && parentRole(state) == "AXToolbar");
        if (role == "AXStaticText" || role == "AXImage" || tabStrip || (toolbar && !chrome))
            window = state.mouseWindow();
    }
    if (!window) return nullptr;

    SPClick* autoDrag = engine_.clickNamed("Auto-Drag");
    const std::optional<std::string> subrole = window->subRole();
    if (state.mousePid() == platform::ProcessInfo::shared().processIdentifier() && isIn(kSystemWindowSubroles, subrole))
        return autoDrag;
    if (state.focusedPid() != state.mousePid() && !setting(SPExtraPrefsKey::DragInactiveWindows)) return nullptr;

    const platform::Point point = state.mouseFlippedLocation().point();
    VXUIElement::Ptr closeButton = window->closeButtonElement();
    for (const VXUIElement::Ptr& button :
         {closeButton, window->minimizeButtonElement(), window->zoomButtonElement(), window->toolbarButtonElement()})
        if (button && button->frame().contains(point)) return nullptr;

    const platform::Rect frame = window->frame();
    double stripHeight;
    if (sameApplication(state.mouseAppId(), "com.tapbots.TweetbotMac") && subrole == "AXUnknown") {
        stripHeight = kTweetbotStripHeight;
    } else {
        if (!closeButton) return nullptr;
        const platform::Rect close = closeButton->frame();
        const double depth = close.origin.y - frame.origin.y;
        if (depth >= kCloseButtonMaxDepth) return nullptr;
        stripHeight = tabStrip ? kTabStripHeight : 2 * depth + close.height();
        if (!window->main() && !isIn(kUtilityWindowSubroles, subrole)) return nullptr;
    }
    if (toolbar) return autoDrag;
    const platform::Rect strip(frame.origin.x, frame.origin.y, frame.width(), stripHeight);
    return strip.contains(point) ? autoDrag : nullptr;
}

SPClick* SPClickIntelligence::specialClickWithEvent(const SPClickEvent& event) {
    platform::assertMainThread();
    const SPUIState& state = event.uiState();
    if (!setting(SPExtraPrefsKey::IgnoreFnKey) && (state.modifiersDown() & platform::kEventFlagMaskSecondaryFn))
        return engine_.clickNamed("Popup");
    if (!state.mouseElement() || !automaticDragsAllowed()) return nullptr;
    if (!VXSystemIsAtMost10_9() && isTextInSafariToolbar(state)) return nullptr;
    if (state.cursorHash() != 0 && resizers_.count(state.cursorHash())) return engine_.clickNamed("Auto-Drag");
    if (isIn(kDraggableRoles, state.mouseElementRole())) return engine_.clickNamed("Auto-Drag");
    if (VXSystemIsAtMost10_6() && state.mouseElementParents().count("AXWindow") && resizeGripTest_ &&
        resizeGripTest_(state.mouseFlippedLocation().point()))
        return engine_.clickNamed("Auto-Drag");
    return titleStripDrag(state);
}

// May the click happen

bool SPClickIntelligence::blocks(std::string_view reason) {
    lastBlockReason_ = reason;
    return true;
}

bool SPClickIntelligence::appIsBusy(const SPUIState& state) {
    // The decision's own reads share the snapshot's budget and may run out of it too.
    return state.mouseAppIsBusy() || (state.mouseElement() && state.mouseElement()->readTimedOut());
}

bool SPClickIntelligence::isBlockedMenuItem(const SPUIState& state) const {
    // Only menus: a selected row or cell with children is something to open, not an open menu.
    if (!isIn(kMenuItemRoles, state.mouseElementRole())) return false;
    const VXUIElement& element = *state.mouseElement();
    if (!element.enabled() && parentRole(state) != "AXMenuBar") return true;
    return element.selected() && element.hasChildren();
}

bool SPClickIntelligence::applicationListBlocks(const SPUIState& state) const {
    if (filter_.isEmpty()) return false;
    // The program's own windows (its status item, panels, pop-up, guide, preferences, alerts) are
    // no application to block, whatever lies beneath them or is in front: refusing them would
    // leave a user who cannot press a button no way back to the preferences.
    if (SPProgramWindowIsAt(state.mouseFlippedLocation().point())) return false;
    // Without an element (an application that refuses the accessibility interface) the window
    // server still tells whose window is under the pointer.
    const std::optional<std::string> application =
        state.mouseElement()
            ? state.mouseAppId()
            : VXBundleIdentifierForPid(platform::WindowList::ownerOfWindowAt(state.mouseFlippedLocation().point()));
    if (application && SPBundleIdentifiersEqual(*application, SPOwnBundleIdentifier())) return false;
    if (!filter_.passes(application)) return true;
    return filter_.blocksAll() && !activeApplicationPasses();
}

bool SPClickIntelligence::activeApplicationPasses() const {
    // The program's own window in front (its preferences, an alert) is no application to block:
    // every click would be refused while the user answers it.
    const std::optional<std::string> active = VXBundleIdentifierForPid(VXFrontmostPid());
    if (active && SPBundleIdentifiersEqual(*active, SPOwnBundleIdentifier())) return true;
    return filter_.passes(active);
}

bool SPClickIntelligence::canClickWithEvent(const SPClickEvent& event) {
    platform::assertMainThread();
    lastBlockReason_ = kNoBlockReason;
    const SPUIState& state = event.uiState();
    if (state.tabletProximity() && !setting(SPPrefsKey::EnableTablet)) return !blocks(kTabletReason);
    if (const auto& mover = event.movementCausedByApp(); mover && mouseMovingApps_.count(*mover))
        return !blocks(formatted(kMovedByAppReason, *mover));
    if (event.scrollWheelWasUsed()) return !blocks(kScrollReason);
    if (event.maxFingers() >= 2) return !blocks(kGestureReason);
    if (event.initialActivePid() != state.activePid()) return !blocks(kActiveAppChangedReason);
    if (!engine_.isDragging() || setting(SPPrefsKey::AvoidEdgesWhenDragging)) {
        if (auto reason = SPScreenEdges::blockReason(state.mouseFlippedLocation().point(), state.mouseElementRole(),
                                                     platform::ScreenList::current()))
            return !blocks(*reason);
    }
    if (appIsBusy(state)) return !blocks(kBusyReason);
    const bool menuItemBlocks = isBlockedMenuItem(state);
    if (appIsBusy(state)) return !blocks(kBusyReason);
    if (menuItemBlocks) return !blocks(kMenuReason);
    if (applicationListBlocks(state)) return !blocks(kApplicationReason);
    return true;
}

// Fingers on the trackpad

bool SPClickIntelligence::wouldOneFingerBlock(bool dragging) {
    platform::assertMainThread();
    if (engine_.mouseTap().maxFingers() == 0) return false;
    const int64_t clickRule = integerSetting(SPPrefsKey::PreventClickWhenOneFingerOnPad);
    const int64_t dropRule = integerSetting(SPPrefsKey::PreventDragReleaseWhenOneFingerOnPad);
    if (SPCurrentFingerCount() > 0) {
        if ((!dragging && (clickRule == 1 || clickRule == 2)) || (dragging && dropRule == 1))
            return blocks(kFingerDownReason);
    } else if ((!dragging && clickRule == 3) || (dragging && dropRule == 2)) {
        return blocks(kFingerLiftedReason);
    }
    return false;
}

bool SPClickIntelligence::oneFingerBlockShowsPopup(bool dragging) const {
    platform::assertMainThread();
    return !dragging && integerSetting(SPPrefsKey::PreventClickWhenOneFingerOnPad) == 2;
}

// Quick drags and the active application

bool SPClickIntelligence::canQuickDragWithEvent(const SPClickEvent& event) const {
    platform::assertMainThread();
    if (engine_.lockModifier() || !setting(SPPrefsKey::QuickDragOn)) return false;
    const SPUIState& state = event.uiState();
    const VXUIElement::Ptr& element = state.mouseElement();
    // Nothing is known of a place without an element (a busy application, no process).
    if (!element) return false;
    bool qualifies = false;
    if (state.focusedPid() == state.mousePid()) {
        // A window's own background has no window above it: the window is the element.
        if (state.mouseElementRole() == "AXWindow")
            qualifies = element->main() || isIn(kQuickDragWindowSubroles, element->subRole());
        else if (const VXUIElement::Ptr& window = state.mouseWindow())
            qualifies = state.mouseWindowIsMain() || isIn(kQuickDragWindowSubroles, window->subRole());
        else qualifies = true;
    }
    if (!qualifies && sameApplication(state.mouseAppId(), "com.apple.finder")) {
        const auto& ancestors = state.mouseElementAncestorRoles();
        qualifies = ancestors.size() >= 2 && ancestors[ancestors.size() - 2] == "AXScrollArea";
    }
    return qualifies && !isIn(quickDragDisallowedRoles_, state.mouseElementRole());
}

bool SPClickIntelligence::activeAppIsBlocked() const {
    platform::assertMainThread();
    return !filter_.isEmpty() && filter_.blocksAll() && !activeApplicationPasses();
}
