#pragma once

#include <string>
#include <string_view>

// The program's own bundle identifier.
const std::string& SPOwnBundleIdentifier();
// Bundle identifiers name the same application whatever their letter case; every comparison of
// identifiers goes through this.
bool SPBundleIdentifiersEqual(std::string_view a, std::string_view b);
// Orders identifiers without regard to letter case, as SPBundleIdentifiersEqual compares them,
// for sets of identifiers.
struct SPBundleIdentifierLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
// The own identifier, or a variant of it: the own identifier followed by "-" and anything.
bool SPIsOwnBundleIdentifier(std::string_view identifier);
// Caps lock is on.
bool SPCapsLockIsDown();
