#pragma once

#include "platform/ui/Panel.h"

#include <memory>

class SPNewClicksPanelBorderView;
class SPNewClicksPanelButton;

// The clicks panel's window: a borderless, non-activating panel at the status-window level with
// a dark rounded background, the buttons the controller lays out, and a border overlay on top.
// It never takes the keyboard and can be dragged by its background. Its "panelEnabled" follows
// "AutoClickOn".
class SPNewClicksPanel : public platform::Panel {
public:
    SPNewClicksPanel();

    // A new panel button of that frame: push on, push off, its symbol scaled to fit; keeps its
    // place from the top left when the panel is resized.
    std::shared_ptr<SPNewClicksPanelButton> buttonWithFrame(platform::Rect frame) const;
    // Puts the border overlay back over the whole content, above every other subview.
    void resetBorder();

    bool canBecomeKeyWindow() const override { return false; }
    bool canBecomeMainWindow() const { return false; }

    bool panelEnabled() const { return panelEnabled_; }
    void setPanelEnabled(bool enabled) { setValueForKey("panelEnabled", panelEnabled_, enabled); }
    bool setProperty(std::string_view key, const platform::Value& value) override;

    SPNewClicksPanelBorderView& borderView() const { return *borderView_; }

private:
    std::shared_ptr<SPNewClicksPanelBorderView> borderView_;
    bool panelEnabled_ = false;
};
