#pragma once

#include "platform/ui/Window.h"

namespace platform {

// A window for tools and balloons: borderless like every window here; by default it does not
// make its application active when clicked, floats above normal windows and becomes key only
// when a click needs it (View::needsPanelToBecomeKey). It stays on screen when its application
// is deactivated.
class Panel : public Window {
public:
    explicit Panel(Rect frame = {}, bool nonactivating = true);

    bool isNonactivating() const { return nonactivating_; }
    bool activatesApplicationOnClick() const override { return !nonactivating_; }
    bool becomesKeyOnlyIfNeeded() const override { return keyOnlyIfNeeded_; }
    void setBecomesKeyOnlyIfNeeded(bool onlyIfNeeded) { keyOnlyIfNeeded_ = onlyIfNeeded; }
    // The floating level, or back to the normal one.
    bool isFloatingPanel() const { return level() == windowLevel(WindowLevelKey::floating); }
    void setFloatingPanel(bool floating);

private:
    bool nonactivating_;
    bool keyOnlyIfNeeded_ = true;
};

}  // namespace platform
