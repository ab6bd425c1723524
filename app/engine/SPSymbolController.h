#pragma once

#include "VXKit/foundation/VXBlockObserver.h"
#include "app/engine/SPSymbolBadge.h"

#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string_view>

class SPAnimationController;
class SPSymbolEngine;
class SPSymbolImages;
namespace platform {
class Graphics;
}

// Shows beside the pointer which click comes next (the symbol) and which modifier is held or
// locked (the underlay badge): white images with a dark shadow in the upper half of the
// overlay square, through the overlay's "symbol" and "underlay" blocks. With both shown, the
// symbol moves right and the badge left. Neither is drawn while the pointer is over a button of
// the clicks panel: the button under it shows the choice already, and a second copy of it a few
// points above would cover the button's own symbol.
//
// "SymbolsOn" gates only showing: clearing always works, and switching the setting off clears
// both, so no stale symbol stays beside the pointer. Each badge is rendered with its shadow once
// per change (SPSymbolBadge), not on every redraw of the overlay. Main thread.
class SPSymbolController {
public:
    SPSymbolController(SPAnimationController& animController, const SPSymbolEngine& engine,
                       const SPSymbolImages& images);
    SPSymbolController(SPAnimationController& animController, const SPSymbolEngine& engine);
    ~SPSymbolController();

    void clearAll();
    void clearSymbol();
    void clearUnderlay();
    // No name, or one without an image, clears the symbol. The style is not used.
    void displaySymbolName(std::optional<std::string_view> name, int style = 0);
    // Style 2 (a locked modifier) shows the badge at full white.
    void displayUnderlayName(std::optional<std::string_view> name, int style = 0);

    // One badge: the dark copy twice (once with the shadow), the light copy on top; offset
    // moves it sideways by 0.3 of its width.
    static void renderImage(platform::Graphics& g, const platform::Image& dark, const platform::Image& light,
                            const platform::Rect& bounds, double offset, bool highlight);

private:
    bool symbolsOn() const;

    SPAnimationController& animController_;
    const SPSymbolEngine& engine_;
    const SPSymbolImages& images_;
    SPSymbolBadge symbol_, underlay_;
    VXBlockObserver observation_;
};
