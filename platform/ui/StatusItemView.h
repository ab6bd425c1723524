#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Geometry.h"

namespace platform {

class Graphics;

// The custom view of a status item on systems whose status items have no button of their own:
// it draws the item and takes its mouse-downs. Its bounds are the item's (origin 0, 0; y up).
class StatusItemView {
public:
    virtual ~StatusItemView() = default;
    virtual void drawRect(Graphics& /*g*/, const Rect& /*bounds*/) {}
    virtual void mouseDown(const Event& /*event*/) {}
    virtual void rightMouseDown(const Event& /*event*/) {}

    bool needsDisplay() const { return needsDisplay_; }
    // Marks the view for drawing; the status bar draws it at its next display.
    void setNeedsDisplay(bool needs = true) { needsDisplay_ = needs; }

private:
    bool needsDisplay_ = true;
};

}  // namespace platform
