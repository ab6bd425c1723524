#pragma once

#include "platform/ui/Screen.h"

#include <vector>

namespace platform {

// The session's displays, the primary one (with the menu bar) first. The session behind the
// platform implements it.
class ScreenList {
public:
    virtual ~ScreenList() = default;
    virtual std::vector<Screen> screens() const = 0;

    // The screens of the session in force; none when no session is in force.
    static std::vector<Screen> current();
    static ScreenList* sharedIfAny();
    static void setShared(ScreenList* list);
};

}  // namespace platform
