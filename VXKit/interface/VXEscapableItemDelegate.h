#pragma once

// Told when the user presses Escape in a window it is the delegate of (a bubble window), so that
// it can close what it shows.
class VXEscapableItemDelegate {
public:
    virtual ~VXEscapableItemDelegate() = default;
    virtual void escapeKeyWasPressed() = 0;
};
