#pragma once

#include "platform/ui/StatusItemView.h"

class VXStatusItemController;

// The status item's own view on systems whose items have no button: it draws the icon through
// the controller and hands it the mouse-downs.
class VXStatusItemView : public platform::StatusItemView {
public:
    explicit VXStatusItemView(VXStatusItemController& controller) : controller_(controller) {}

    void drawRect(platform::Graphics& g, const platform::Rect& bounds) override;
    void mouseDown(const platform::Event& event) override;
    void rightMouseDown(const platform::Event& event) override;

private:
    VXStatusItemController& controller_;
};
