#pragma once

#include <cstdint>

// What the clicker sets on the mouse tap while a drag is pressed: the event type the user's
// moves become (0 none, 6 left-dragged, 7 right-dragged) and the flags added to passing events.
// May be called from the clicker's queue.
class SPDragTypeSetting {
public:
    virtual ~SPDragTypeSetting() = default;
    virtual uint32_t dragType() const = 0;
    // Any value but 0, 6 or 7 throws std::invalid_argument ("bad drag type: 9").
    virtual void setDragType(uint32_t type) = 0;
    virtual uint64_t dragFlags() const = 0;
    virtual void setDragFlags(uint64_t flags) = 0;
};
