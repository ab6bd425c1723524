#pragma once

#include "platform/foundation/Geometry.h"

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
// Whether the program's own status item or window lies under a flipped point, as the status bar
// and the window server tell it: the accessibility interface may show no window of ours there,
// only another application's window beneath. Main thread.
bool SPProgramWindowIsAt(platform::Point flippedLocation);
