#pragma once

#include "VXKit/VXPoint.h"
#include "platform/foundation/ProcessTypes.h"

#include <memory>
#include <string>
#include <vector>

class VXUIElement;

// The snapshot of the interface under the pointer that a click event carries, taken once on the
// main thread when the event is made and never changed after. Everything a reader on the
// clicker's queue needs is read into it beforehand, so that no reader makes accessibility calls.
struct SPUIState {
    // Where the snapshot was taken, in global display coordinates (top-left origin).
    VXPoint mouseFlippedLocation;
    // The accessibility element at that point; null when there is none or the application did
    // not answer.
    std::shared_ptr<VXUIElement> mouseElement;
    std::string mouseElementRole;
    // The roles of the element's ancestors, nearest first (the element itself not included).
    std::vector<std::string> mouseElementAncestorRoles;
    // The element's window; null when it has none.
    std::shared_ptr<VXUIElement> mouseWindow;
    bool mouseWindowIsMain = false;
    // That window's subrole ("AXStandardWindow", "AXDialog", ...); empty when it has none.
    std::string mouseWindowSubrole;
    // The bundle identifier of the element's process; empty when unknown.
    std::string mouseAppId;
    // The element's process: 0 without an element.
    platform::ProcessID mousePid = 0;
    // The frontmost application's process.
    platform::ProcessID focusedPid = 0;
};
