#pragma once

#include "VXKit/interface/VXPopupWindowButton.h"

// A pop-up button of a preview: it never reacts to the pointer.
class SPPopupWindowButtonProxy : public VXPopupWindowButton {
public:
    void mouseEntered(const platform::Event&) override {}
    void mouseExited(const platform::Event&) override {}
};
