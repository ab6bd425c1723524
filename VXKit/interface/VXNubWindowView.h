#pragma once

#include "platform/ui/View.h"

class VXNubWindow;

// The base of the views that draw with a nub window's outline. It learns its nub window when it
// joins one; a view shown outside any nub window (a preview) is given one.
class VXNubWindowView : public platform::View {
public:
    using platform::View::View;

    // Not owned: the window owns the view.
    VXNubWindow* ownerWindow() const { return ownerWindow_; }
    void setOwnerWindow(VXNubWindow* window) { ownerWindow_ = window; }

    // A nub window becomes the owner. Leaving the owner for any other window (or none) forgets
    // it; otherwise another window leaves the owner as it was.
    void viewWillMoveToWindow(platform::Window* window) override;

private:
    VXNubWindow* ownerWindow_ = nullptr;
};
