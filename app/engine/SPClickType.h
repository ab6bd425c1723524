#pragma once

#include <cstdint>

// The code of a click: which mouse events it posts.
enum class SPClickType : int32_t {
    NoAction = 0,  // posts nothing ("No-Click", "Denied", "Popup")
    Click = 1,
    DoubleClick = 2,
    DragBegin = 3,  // the press of a drag
    DragEnd = 4,    // the release of a drag
    MouseUp = 5,    // ends the drag in progress, whichever it is
    TripleClick = 6,
    PopupButtonClick = 7,
};
