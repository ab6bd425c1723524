#include "platform/sim/SimAccessibleApplication.h"

#include "platform/access/AXNames.h"
#include "platform/sim/Application.h"
#include "platform/sim/SimAccessibility.h"

#include <algorithm>

namespace platform::sim {

SimAccessibleApplication::SimAccessibleApplication(SimAccessibility& world, Application& process)
    : world_(world), process_(process) {
    MutexLock lock(world_.mutex());
    root_ = &makeElementLocked(ax::kApplicationRole);
    root_->setLocked(ax::kTitle, process.name());
}

ProcessID SimAccessibleApplication::pid() const { return process_.pid(); }

SimElement& SimAccessibleApplication::makeElementLocked(std::string role) {
    uint64_t id = nextId_++;
    auto& slot = elements_[id];
    slot = std::make_unique<SimElement>(*this, id);
    slot->setLocked(ax::kRole, std::move(role));
    return *slot;
}

SimElement& SimAccessibleApplication::makeElement(std::string role) {
    MutexLock lock(world_.mutex());
    return makeElementLocked(std::move(role));
}

SimElement& SimAccessibleApplication::addWindow(std::string title, Rect frame, std::string subrole) {
    MutexLock lock(world_.mutex());
    SimElement& window = root_->addChildLocked(ax::kWindowRole);
    window.setLocked(ax::kSubrole, std::move(subrole));
    window.setLocked(ax::kTitle, std::move(title));
    window.setLocked(ax::kPosition, frame.origin);
    window.setLocked(ax::kSize, frame.size);
    window.setLocked(ax::kMain, false);
    world_.orderFrontLocked(window);
    return window;
}

SimElement& SimAccessibleApplication::menuBar() {
    MutexLock lock(world_.mutex());
    if (!menuBar_) {
        menuBar_ = &root_->addChildLocked(ax::kMenuBarRole);
        root_->setLocked(ax::kMenuBar, menuBar_->handle());
    }
    return *menuBar_;
}

void SimAccessibleApplication::setMainWindow(SimElement& window) {
    MutexLock lock(world_.mutex());
    for (SimElement* child : root_->children_) {
        const std::string* role = child->roleLocked();
        if (role && *role == ax::kWindowRole) child->setLocked(ax::kMain, child == &window);
    }
    window.setLocked(ax::kMain, true);
    root_->setLocked(ax::kMainWindow, window.handle());
}

void SimAccessibleApplication::setAnswer(SimAnswer answer) {
    MutexLock lock(world_.mutex());
    answer_ = answer;
}

void SimAccessibleApplication::setHitTestAnswer(std::optional<SimAnswer> answer) {
    MutexLock lock(world_.mutex());
    hitTestAnswer_ = answer;
}

SimElement* SimAccessibleApplication::findLocked(uint64_t id) const {
    auto it = elements_.find(id);
    return it == elements_.end() ? nullptr : it->second.get();
}

SimAnswer SimAccessibleApplication::answerForLocked(AXMessage::Kind kind) const {
    if (kind == AXMessage::Kind::elementAtPosition && hitTestAnswer_) return *hitTestAnswer_;
    return answer_;
}

}  // namespace platform::sim
