#pragma once

#include "VXKit/foundation/VXUIElement.h"
#include "platform/access/AXElement.h"

#include <optional>
#include <string>
#include <vector>

// The ancestors of an element as judging a click needs them: each one's handle and role, nearest
// first, read directly (its "AXParent", then its "AXRole", two messages a level) rather than
// through wrappers that first ask every ancestor for its whole attribute list. The walk follows
// the element wrapper's rules: at most 32 levels, only from an element that lists "AXParent", and
// it ends at an application element (which has no parent), at a missing parent and where the
// chain comes back to an element already in it. Every read shares the element's budget.
class SPElementAncestors {
public:
    struct Ancestor {
        platform::AXElement element;
        std::optional<std::string> role;
    };

    explicit SPElementAncestors(const VXUIElement& element);

    const std::vector<Ancestor>& ancestors() const { return ancestors_; }
    // The roles, nearest first, one entry per ancestor (none for an ancestor without a role).
    std::vector<std::optional<std::string>> roles() const;
    // The nearest ancestor whose role is "AXApplication".
    const platform::AXElement* application() const;

private:
    std::vector<Ancestor> ancestors_;
};
