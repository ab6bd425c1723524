#pragma once

#include "platform/events/Event.h"

// Takes the key events of a pop-up window (it is key only in keyboard mode).
class VXPopupWindowDelegate {
public:
    virtual ~VXPopupWindowDelegate() = default;
    virtual void popupKeyDown(const platform::Event& event) = 0;
    virtual void popupKeyUp(const platform::Event& event) = 0;
};
