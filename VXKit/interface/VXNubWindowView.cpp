#include "VXKit/interface/VXNubWindowView.h"

#include "VXKit/interface/VXNubWindow.h"

void VXNubWindowView::viewWillMoveToWindow(platform::Window* window) {
    if (auto* nubWindow = dynamic_cast<VXNubWindow*>(window)) ownerWindow_ = nubWindow;
    // Leaving its nub window for another (or none), the view no longer belongs to it and must not
    // keep a pointer that outlives it. An owner it was given while elsewhere (a preview) stays.
    else if (ownerWindow_ && this->window() == ownerWindow_) ownerWindow_ = nullptr;
}
