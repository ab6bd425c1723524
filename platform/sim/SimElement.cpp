#include "platform/sim/SimElement.h"

#include "platform/access/AXNames.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimAccessibleApplication.h"

#include <algorithm>

namespace platform::sim {

SimElement::SimElement(SimAccessibleApplication& application, uint64_t id) : application_(application), id_(id) {}

SimAccessibility& SimElement::world() const { return application_.world(); }

SimElement& SimElement::setRole(std::string role) { return setAttribute(ax::kRole, std::move(role)); }
SimElement& SimElement::setSubrole(std::string subrole) { return setAttribute(ax::kSubrole, std::move(subrole)); }
SimElement& SimElement::setTitle(std::string title) { return setAttribute(ax::kTitle, std::move(title)); }
SimElement& SimElement::setValue(AXAttributeValue value) { return setAttribute(ax::kValue, std::move(value)); }
SimElement& SimElement::setEnabled(bool enabled) { return setAttribute(ax::kEnabled, enabled); }
SimElement& SimElement::setSelected(bool selected) { return setAttribute(ax::kSelected, selected); }

SimElement& SimElement::setFrame(Rect frame) {
    MutexLock lock(world().mutex());
    setLocked(ax::kPosition, frame.origin);
    setLocked(ax::kSize, frame.size);
    return *this;
}

SimElement& SimElement::setAttribute(std::string name, AXAttributeValue value) {
    MutexLock lock(world().mutex());
    setLocked(std::move(name), std::move(value));
    return *this;
}

void SimElement::setLocked(std::string name, AXAttributeValue value) {
    attributes_[std::move(name)] = std::move(value);
}

SimElement& SimElement::removeAttribute(std::string_view name) {
    MutexLock lock(world().mutex());
    if (auto it = attributes_.find(name); it != attributes_.end()) attributes_.erase(it);
    return *this;
}

SimElement& SimElement::setAttributeNames(std::vector<std::string> names) {
    MutexLock lock(world().mutex());
    listedNames_ = std::move(names);
    return *this;
}

SimElement& SimElement::setActions(std::vector<std::string> actions) {
    MutexLock lock(world().mutex());
    actions_ = std::move(actions);
    return *this;
}

SimElement& SimElement::setParent(SimElement* parent) {
    MutexLock lock(world().mutex());
    parentOverride_ = parent;
    return *this;
}

SimElement& SimElement::addChild(std::string role) {
    MutexLock lock(world().mutex());
    return addChildLocked(std::move(role));
}

SimElement& SimElement::addChildLocked(std::string role) {
    SimElement& child = application_.makeElementLocked(std::move(role));
    child.parent_ = this;
    children_.push_back(&child);
    return child;
}

void SimElement::remove() {
    MutexLock lock(world().mutex());
    if (parent_) std::erase(parent_->children_, this);
    removeLocked();
}

// Under world().mutex(); not checked, since the analysis cannot tell that a child's world is its
// parent's.
void SimElement::removeLocked() NO_THREAD_SAFETY_ANALYSIS {
    removed_ = true;
    world().forgetWindowLocked(*this);
    for (SimElement* child : children_) child->removeLocked();
}

AXElement SimElement::handle() const {
    return AXElement(AXElement::Identity{world().token(), application_.pid(), id_});
}

std::optional<AXAttributeValue> SimElement::attribute(std::string_view name) const {
    MutexLock lock(world().mutex());
    return valueLocked(name);
}

std::vector<std::string> SimElement::performedActions() const {
    MutexLock lock(world().mutex());
    return performedActions_.records();
}

std::optional<Rect> SimElement::frame() const {
    MutexLock lock(world().mutex());
    return frameLocked();
}

std::vector<const SimElement*> SimElement::children() const {
    MutexLock lock(world().mutex());
    std::vector<const SimElement*> present;
    for (const SimElement* child : children_)
        if (!child->isGone()) present.push_back(child);
    return present;
}

void SimElement::moveBy(double dx, double dy) {
    MutexLock lock(world().mutex());
    moveByLocked(dx, dy);
}

void SimElement::moveByLocked(double dx, double dy) {
    if (auto position = attributes_.find(ax::kPosition); position != attributes_.end())
        if (const Point* p = position->second.asPoint()) position->second = Point{p->x + dx, p->y + dy};
    for (SimElement* child : children_) child->moveByLocked(dx, dy);
}

bool SimElement::isGone() const { return removed_; }

const SimElement* SimElement::parentLocked() const { return parentOverride_ ? *parentOverride_ : parent_; }

bool SimElement::hasParentLocked() const { return parentLocked() != nullptr; }

const std::string* SimElement::roleLocked() const {
    auto it = attributes_.find(ax::kRole);
    return it == attributes_.end() ? nullptr : it->second.asString();
}

const SimElement* SimElement::windowLocked() const {
    // The nearest window above this element in the tree (not through a redirected parent, so
    // that a cyclic chain cannot loop here).
    for (const SimElement* e = parent_; e; e = e->parent_) {
        const std::string* role = e->roleLocked();
        if (role && *role == ax::kWindowRole) return e;
    }
    return nullptr;
}

std::optional<Rect> SimElement::frameLocked() const {
    auto position = attributes_.find(ax::kPosition);
    auto size = attributes_.find(ax::kSize);
    if (position == attributes_.end() || size == attributes_.end()) return std::nullopt;
    const Point* p = position->second.asPoint();
    const Size* s = size->second.asSize();
    if (!p || !s) return std::nullopt;
    return Rect(*p, *s);
}

std::optional<AXAttributeValue> SimElement::valueLocked(std::string_view name) const {
    if (auto it = attributes_.find(name); it != attributes_.end()) return it->second;
    if (name == ax::kParent) {
        const SimElement* parent = parentLocked();
        if (!parent) return std::nullopt;
        return AXAttributeValue(parent->handle());
    }
    if (name == ax::kChildren) {
        AXAttributeValue::Array children;
        for (const SimElement* child : children_) children.emplace_back(child->handle());
        return AXAttributeValue(std::move(children));
    }
    if (name == ax::kWindow || name == ax::kTopLevelUIElement) {
        const SimElement* window = windowLocked();
        if (!window) return std::nullopt;
        return AXAttributeValue(window->handle());
    }
    if (name == ax::kFrame) {
        std::optional<Rect> frame = frameLocked();
        if (!frame) return std::nullopt;
        return AXAttributeValue(*frame);
    }
    return std::nullopt;
}

// Whether valueLocked would answer a derived attribute, without making the answer: listing the
// names of a window must not cost a copy of its thousands of children.
bool SimElement::hasDerivedValueLocked(std::string_view name) const {
    if (name == ax::kParent) return parentLocked() != nullptr;
    if (name == ax::kChildren) return true;
    if (name == ax::kWindow || name == ax::kTopLevelUIElement) return windowLocked() != nullptr;
    if (name == ax::kFrame) return frameLocked().has_value();
    return false;
}

std::vector<std::string> SimElement::namesLocked() const {
    if (listedNames_) return *listedNames_;
    std::vector<std::string> names;
    for (const auto& [name, value] : attributes_) names.push_back(name);
    auto addDerived = [&](const char* name) {
        if (std::find(names.begin(), names.end(), name) == names.end() && hasDerivedValueLocked(name))
            names.emplace_back(name);
    };
    for (const char* name : {ax::kParent, ax::kChildren, ax::kWindow, ax::kTopLevelUIElement, ax::kFrame})
        addDerived(name);
    return names;
}

}  // namespace platform::sim
