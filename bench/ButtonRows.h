#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/sim/SimAccessibleApplication.h"
#include "platform/sim/SimElement.h"

// The application's main window, in front, holding `buttons` buttons of 8 × 4 points in rows of
// 100 from (110, 130), 9 points apart across and 5 down: the interface of a long list. The first
// button's middle is kFirstButton.
inline constexpr platform::Point kFirstButton{114, 132};
inline constexpr int kButtonsPerRow = 100;
// From one button's origin to the next one's, across and down.
inline constexpr platform::Size kButtonPitch{9, 5};

inline platform::sim::SimElement& addButtonRows(platform::sim::SimAccessibleApplication& app, int buttons) {
    platform::sim::SimElement& window = app.addWindow("Rows", platform::Rect(100, 100, 1000, 700));
    app.setMainWindow(window);
    for (int i = 0; i < buttons; ++i) {
        const double x = 110 + (i % kButtonsPerRow) * kButtonPitch.width;
        const double y = 130 + double(i / kButtonsPerRow) * kButtonPitch.height;
        window.addChild("AXButton").setFrame(platform::Rect(x, y, 8, 4)).setTitle("Row");
    }
    return window;
}
