#include "app/engine/SPElementAncestors.h"

#include "platform/access/AXNames.h"

#include <algorithm>

namespace {

// A wrapper that knows only what the walk reads of an ancestor, so that making it asks for the
// role alone and never for the ancestor's attribute list.
VXUIElement::Ptr walkStep(const platform::AXElement& element, const std::shared_ptr<VXUIElementBudget>& budget) {
    return VXUIElement::make(element, std::nullopt, {platform::ax::kRole, platform::ax::kParent}, budget);
}

}  // namespace

SPElementAncestors::SPElementAncestors(const VXUIElement& element) {
    if (!element.attributeNames().count(platform::ax::kParent)) return;
    const VXUIElement* current = &element;
    VXUIElement::Ptr held;  // the ancestor `current` names, once past the element itself
    while (ancestors_.size() < static_cast<size_t>(VXUIElement::kMaxParents)) {
        const platform::AXAttributeValue value = current->genericAttributeWithName(platform::ax::kParent);
        const platform::AXElement* parent = value.asElement();
        if (!parent || parent->isNull()) break;
        const bool seen =
            *parent == element.elementRef() ||
            std::any_of(ancestors_.begin(), ancestors_.end(), [&](const Ancestor& a) { return a.element == *parent; });
        if (seen) break;
        VXUIElement::Ptr next = walkStep(*parent, element.budget());
        if (!next) break;
        ancestors_.push_back({*parent, next->role()});
        if (next->role() == platform::ax::kApplicationRole) break;
        held = std::move(next);
        current = held.get();
    }
}

std::vector<std::optional<std::string>> SPElementAncestors::roles() const {
    std::vector<std::optional<std::string>> roles;
    roles.reserve(ancestors_.size());
    for (const Ancestor& ancestor : ancestors_) roles.push_back(ancestor.role);
    return roles;
}

const platform::AXElement* SPElementAncestors::application() const {
    for (const Ancestor& ancestor : ancestors_)
        if (ancestor.role == platform::ax::kApplicationRole) return &ancestor.element;
    return nullptr;
}
