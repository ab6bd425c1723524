#pragma once

#include "platform/ui/Color.h"

// The panel of a pop-up, and the look every pop-up of the process shares: the classic or
// modern style, the colours, the two alphas. The clicks panel borrows the style flag and the
// highlight colour.
class VXPopupWindow {
public:
    // The setting "ClassicStyle", read when first asked for and kept for the rest of the run.
    static bool classicStyle();
    // Forgets the style read, so that the next session reads it afresh.
    static void resetClassStyle();

    static platform::Color popupBackgroundColor() { return platform::Color::white(0.1); }
    static platform::Color popupForegroundColor() { return platform::Color::white(1.0); }
    // Graphite when the system's appearance is graphite (and the user does not ignore the
    // theme), else blue; read at every call.
    static platform::Color popupHighlightBackgroundColor();
    static platform::Color popupHighlightForegroundColor() { return popupForegroundColor(); }
    // The settings "VXPopupInitialAlpha" and "VXPopupFullAlpha", read at every call.
    static double initialAlpha();
    static double fullAlpha();
};
