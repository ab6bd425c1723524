#pragma once

#include "platform/access/AXMessage.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/sim/SimAnswer.h"
#include "platform/sim/SimElement.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::sim {

class Application;

// What one simulated application shows the accessibility interface: its application element
// (role AXApplication) with windows and a menu bar below it, and how fast it answers. The
// answer can be changed at any time, also while a call is on its way.
class SimAccessibleApplication {
public:
    static constexpr uint64_t kApplicationElementId = 1;

    SimAccessibleApplication(SimAccessibility& world, Application& process);
    SimAccessibleApplication(const SimAccessibleApplication&) = delete;
    SimAccessibleApplication& operator=(const SimAccessibleApplication&) = delete;

    ProcessID pid() const;
    Application& process() const { return process_; }
    SimAccessibility& world() const { return world_; }

    SimElement& element() { return *root_; }
    // A window in front of every other window of the session, with a title strip to be built
    // by the caller. `subrole` AXStandardWindow, AXFloatingWindow, AXDialog, AXUnknown, ...
    SimElement& addWindow(std::string title, Rect frame, std::string subrole = "AXStandardWindow");
    // The application's menu bar, made on first use; hit-tested above every window while the
    // application owns the menu bar.
    SimElement& menuBar();
    // Marks one window main (AXMain) and the others not; the application's AXMainWindow.
    void setMainWindow(SimElement& window);
    // An element outside the tree, for chains built with setParent.
    SimElement& makeElement(std::string role);

    // How every message is answered, and, when set, how the hit test is.
    void setAnswer(SimAnswer answer);
    void setHitTestAnswer(std::optional<SimAnswer> answer);

private:
    friend class SimAccessibility;
    friend class SimElement;

    SimElement& makeElementLocked(std::string role);
    SimElement* findLocked(uint64_t id) const;
    SimAnswer answerForLocked(AXMessage::Kind kind) const;

    SimAccessibility& world_;
    Application& process_;
    std::map<uint64_t, std::unique_ptr<SimElement>> elements_;
    uint64_t nextId_ = kApplicationElementId;
    SimElement* root_ = nullptr;
    SimElement* menuBar_ = nullptr;
    SimAnswer answer_;
    std::optional<SimAnswer> hitTestAnswer_;
};

}  // namespace platform::sim
