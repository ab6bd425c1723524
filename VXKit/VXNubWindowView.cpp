#include "VXKit/VXNubWindowView.h"

#include "VXKit/VXNubWindow.h"

void VXNubWindowView::viewWillMoveToWindow(platform::Window* window) {
    if (auto* nubWindow = dynamic_cast<VXNubWindow*>(window)) ownerWindow_ = nubWindow;
}
