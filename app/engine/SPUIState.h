#pragma once

#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXUIElement.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/Clock.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the interface under the pointer looked like when a click event was made. Taken once, on
// the main thread, and never changed: the decision, the clicker, the engine and the pop-up click
// menu read it, the clicker from its worker.
//
// The element's ancestors are read directly, each one's parent and role (SPElementAncestors), not
// through every ancestor's attribute list. The element reads after the hit test share one budget
// (VXUIElementBudget), so an application
// that answers the hit test and then stalls holds the main thread for at most the hit test's
// time-out and the budget; a read that runs out of time marks the application busy, as a hit
// test that times out does.
class SPUIState {
public:
    static constexpr platform::TimeInterval kHitTestTimeout = 0.1;

    enum class Lookup {
        hitTest,       // the element under the point and what belongs to it
        locationOnly,  // no hit test: the element fields stay empty and the application not busy
    };

    // Takes the snapshot at a flipped point. `modifiersDown` is the engine's: the keys it sees
    // physically held; `tabletProximity` the mouse tap's: a pen is near.
    SPUIState(const VXPoint& flippedLocation, uint64_t modifiersDown, bool tabletProximity,
              Lookup lookup = Lookup::hitTest);

    const VXPoint& mouseFlippedLocation() const { return mouseFlippedLocation_; }
    const VXUIElement::Ptr& mouseElement() const { return mouseElement_; }
    const VXUIElement::Ptr& mouseElementApp() const { return mouseElementApp_; }
    const VXUIElement::Ptr& mouseElementMenuBar() const { return mouseElementMenuBar_; }
    const std::optional<std::string>& mouseElementRole() const { return mouseElementRole_; }
    // The roles of the element and all its ancestors.
    const std::set<std::string>& mouseElementParents() const { return mouseElementParents_; }
    // The ancestors' roles alone, nearest first, one entry per ancestor (none for one without a
    // role): what the decision asks of the element's parents, read once with the snapshot.
    const std::vector<std::optional<std::string>>& mouseElementAncestorRoles() const {
        return mouseElementAncestorRoles_;
    }
    // The application under the pointer did not answer in time.
    bool mouseAppIsBusy() const { return mouseAppIsBusy_; }
    const VXUIElement::Ptr& mouseWindow() const { return mouseWindow_; }
    const std::optional<std::string>& mouseWindowTitle() const { return mouseWindowTitle_; }
    bool mouseWindowIsMain() const { return mouseWindowIsMain_; }
    const std::optional<std::string>& mouseAppId() const { return mouseAppId_; }
    // 0 without an element, -1 when the element's process could not be told.
    platform::ProcessID mousePid() const { return mousePid_; }
    platform::ProcessID focusedPid() const { return focusedPid_; }
    platform::ProcessID activePid() const { return activePid_; }
    const std::optional<std::string>& activeAppId() const { return activeAppId_; }
    uint64_t fingers() const { return fingers_; }
    bool tabletProximity() const { return tabletProximity_; }
    bool axEnabled() const { return axEnabled_; }
    uint64_t eventFlags() const { return eventFlags_; }
    uint32_t cursorHash() const { return cursorHash_; }
    uint64_t modifiersDown() const { return modifiersDown_; }

    // The snapshot names the application under the pointer (mousePid is a process), so a click
    // here may be recorded as clicked in it.
    bool knowsMouseApplication() const { return mousePid_ > 0; }

private:
    void readElement();

    VXPoint mouseFlippedLocation_;
    VXUIElement::Ptr mouseElement_;
    VXUIElement::Ptr mouseElementApp_;
    VXUIElement::Ptr mouseElementMenuBar_;
    std::optional<std::string> mouseElementRole_;
    std::set<std::string> mouseElementParents_;
    std::vector<std::optional<std::string>> mouseElementAncestorRoles_;
    bool mouseAppIsBusy_ = false;
    VXUIElement::Ptr mouseWindow_;
    std::optional<std::string> mouseWindowTitle_;
    bool mouseWindowIsMain_ = false;
    std::optional<std::string> mouseAppId_;
    platform::ProcessID mousePid_ = 0;
    platform::ProcessID focusedPid_ = 0;
    platform::ProcessID activePid_ = 0;
    std::optional<std::string> activeAppId_;
    uint64_t fingers_ = 0;
    bool tabletProximity_ = false;
    bool axEnabled_ = false;
    uint64_t eventFlags_ = 0;
    uint32_t cursorHash_ = 0;
    uint64_t modifiersDown_ = 0;
};
