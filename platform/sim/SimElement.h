#pragma once

#include "platform/access/AXAttributeValue.h"
#include "platform/foundation/BoundedHistory.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sim {

class SimAccessibility;
class SimAccessibleApplication;

// One element of a simulated application's interface: a role and any attributes (position and
// size in global display coordinates, top-left origin), children in the order they are drawn
// (the last on top), actions it performs. AXParent, AXChildren, AXWindow, AXTopLevelUIElement
// and AXFrame follow from the tree unless set explicitly; AXParent can be pointed anywhere,
// which makes cyclic parent chains. The element lists the names of what it holds unless it is
// given its own list: an element may answer an attribute it does not list.
//
// Made through its application; every method is safe to call while the program reads the tree
// from another thread.
class SimElement {
public:
    SimElement(SimAccessibleApplication& application, uint64_t id);
    SimElement(const SimElement&) = delete;
    SimElement& operator=(const SimElement&) = delete;

    SimElement& setRole(std::string role);
    SimElement& setSubrole(std::string subrole);
    SimElement& setTitle(std::string title);
    SimElement& setValue(AXAttributeValue value);
    SimElement& setEnabled(bool enabled);
    SimElement& setSelected(bool selected);
    // AXPosition and AXSize.
    SimElement& setFrame(Rect frame);
    SimElement& setAttribute(std::string name, AXAttributeValue value);
    SimElement& removeAttribute(std::string_view name);
    // The names the element lists from now on, whatever it holds.
    SimElement& setAttributeNames(std::vector<std::string> names);
    SimElement& setActions(std::vector<std::string> actions);
    // AXParent answers this element (nullptr: no parent) instead of the one in the tree.
    SimElement& setParent(SimElement* parent);

    // A new child drawn on top of the others.
    SimElement& addChild(std::string role);
    // The element leaves the interface; messages to it answer AXError::InvalidUIElement.
    void remove();

    AXElement handle() const;
    uint64_t id() const { return id_; }
    SimAccessibleApplication& application() const { return application_; }
    std::optional<AXAttributeValue> attribute(std::string_view name) const;
    // The newest kActionsKept actions performed on the element, in order.
    static constexpr size_t kActionsKept = 256;
    std::vector<std::string> performedActions() const;
    // The frame from AXPosition and AXSize, and the children still in the interface, drawn
    // order.
    std::optional<Rect> frame() const;
    std::vector<const SimElement*> children() const;
    // Moves the element and everything below it by an offset, as dragging its window does.
    void moveBy(double dx, double dy);

private:
    friend class SimAccessibility;
    friend class SimAccessibleApplication;

    // With the world's lock held.
    SimAccessibility& world() const;
    bool isGone() const;
    std::optional<AXAttributeValue> valueLocked(std::string_view name) const;
    std::vector<std::string> namesLocked() const;
    bool hasDerivedValueLocked(std::string_view name) const;
    const std::string* roleLocked() const;
    const SimElement* windowLocked() const;
    std::optional<Rect> frameLocked() const;
    const SimElement* parentLocked() const;
    bool hasParentLocked() const;
    void setLocked(std::string name, AXAttributeValue value);
    SimElement& addChildLocked(std::string role);
    void removeLocked();
    void moveByLocked(double dx, double dy);

    SimAccessibleApplication& application_;
    uint64_t id_;
    std::map<std::string, AXAttributeValue, std::less<>> attributes_;
    std::optional<std::vector<std::string>> listedNames_;
    std::vector<std::string> actions_;
    BoundedHistory<std::string> performedActions_{kActionsKept};
    std::vector<SimElement*> children_;
    SimElement* parent_ = nullptr;
    std::optional<SimElement*> parentOverride_;
    bool removed_ = false;
};

}  // namespace platform::sim
