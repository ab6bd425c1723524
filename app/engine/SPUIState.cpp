#include "app/engine/SPUIState.h"

#include "VXKit/foundation/VXCursorIdentification.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/foundation/VXSystemInfo.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "app/engine/SPElementAncestors.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/ui/Cursor.h"

// The order matters: the hit test may keep the caller waiting, and what is read before it
// describes the moment before.
SPUIState::SPUIState(const VXPoint& flippedLocation, uint64_t modifiersDown, bool tabletProximity, Lookup lookup)
    : mouseFlippedLocation_(flippedLocation), tabletProximity_(tabletProximity) {
    focusedPid_ = VXFrontmostPid();
    activePid_ = VXMenuBarOwnerPid();
    activeAppId_ = VXBundleIdentifierForPid(activePid_);
    eventFlags_ = VXCurrentModifierFlags();
    fingers_ = SPCurrentFingerCount();
    axEnabled_ = VXUniversalAccessHelper::sharedInstance().isAxEnabled();
    cursorHash_ = VXCursorIdentification::superFastHash(platform::Cursor::currentSystemCursor());
    if (lookup == Lookup::hitTest) {
        VXHitTestOutcome outcome;
        mouseElement_ = VXUIElement::elementAtLocation(flippedLocation.point(), kHitTestTimeout, &outcome);
        mouseAppIsBusy_ = outcome.applicationIsBusy();
    }
    // The main thread waited for nothing but the hit test: the engine's keys are as they were.
    modifiersDown_ = modifiersDown;
    if (mouseElement_) readElement();
}

void SPUIState::readElement() {
    const VXUIElement& element = *mouseElement_;
    mouseElementRole_ = element.role();
    const SPElementAncestors ancestors(element);
    if (const platform::AXElement* application = ancestors.application())
        mouseElementApp_ = VXUIElement::make(*application, element.budget());
    if (mouseElementApp_) mouseElementMenuBar_ = mouseElementApp_->menuBarDirect();
    mouseWindow_ = element.windowElement();
    if (mouseWindow_) {
        mouseWindowTitle_ = mouseWindow_->title();
        mouseWindowIsMain_ = mouseWindow_->main();
    }
    mousePid_ = element.pid();
    mouseElementAncestorRoles_ = ancestors.roles();
    if (mouseElementRole_) mouseElementParents_.insert(*mouseElementRole_);
    for (const std::optional<std::string>& role : mouseElementAncestorRoles_)
        if (role) mouseElementParents_.insert(*role);
    mouseAppId_ = VXBundleIdentifierForPid(mousePid_);
    // Every wrapper made from the element shares its budget: one time-out anywhere counts.
    mouseAppIsBusy_ = element.readTimedOut();
}
