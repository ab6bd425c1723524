#include "VXKit/interface/VXStatusItemView.h"

#include "VXKit/interface/VXStatusItemController.h"

void VXStatusItemView::drawRect(platform::Graphics& g, const platform::Rect& bounds) {
    controller_.drawInRect(g, bounds);
}

void VXStatusItemView::mouseDown(const platform::Event& event) {
    setNeedsDisplay();
    controller_.statusButtonClicked(event);
}

void VXStatusItemView::rightMouseDown(const platform::Event& event) {
    setNeedsDisplay();
    controller_.statusButtonClicked(event);
}
