#pragma once

#include <cstddef>

// Kinds of user activity the mouse tap notes since the pointer last came to rest.
enum SPActivityKind : std::size_t {
    SPActivityKey = 0,
    SPActivityScroll = 1,
    SPActivityMoved = 2,  // beyond the move radius
    SPActivityButton = 3,
    SPActivityGesture = 4,    // two or more fingers on the trackpad
    SPActivityPenLeft = 5,    // the tablet pen left proximity
    SPActivityKindCount = 7,  // the last slot is never set
};
