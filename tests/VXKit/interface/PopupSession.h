#pragma once

#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXPopupWindowButton.h"

#include "platform/ui/Image.h"
#include "tests/support/TestDesktop.h"

#include <memory>
#include <string>

// One 1440 × 900 screen with an editor in front (so the user's input elsewhere goes to another
// application), the pop-up settings as the application registers them and a clean class-wide
// pop-up look.
struct PopupSession {
    PopupSession() {
        desktop.launchInFront("com.example.Editor", "Editor");
        desktop.session.defaults().registerDefaults(
            {{"ClassicStyle", true}, {"VXPopupInitialAlpha", 0.4}, {"VXPopupFullAlpha", 0.9}});
        VXPopupWindow::resetClassStyle();
        VXPopupWindowButton::setLegacyMode(false);
        VXPopupWindowButton::updateAppearance(0);
    }
    ~PopupSession() { VXPopupWindow::resetClassStyle(); }

    // The user's flipped coordinates of a screen point.
    static platform::Point flipped(platform::Point p) { return {p.x, 900 - p.y}; }
    // The middle of a button on the screen (y up).
    static platform::Point middleOf(const VXPopupWindowButton& button) {
        const platform::Rect f = button.frame();
        const platform::Point origin = button.window()->frame().origin;
        return {origin.x + f.midX(), origin.y + f.midY()};
    }
    // The classic look or the modern one, as the user chose it; the pop-up classes read it anew.
    void setClassicStyle(bool classic) {
        desktop.session.defaults().setBool("ClassicStyle", classic);
        VXPopupWindow::resetClassStyle();
    }
    void moveTo(platform::Point screenPoint) { desktop.session.user().moveTo(flipped(screenPoint)); }
    void rest(platform::TimeInterval seconds) { desktop.session.user().rest(seconds); }

    static std::shared_ptr<VXPopupWindowButton> imageButton(const char* symbol) {
        auto button = std::make_shared<VXPopupWindowButton>();
        button->setImage(platform::Image::named(symbol));
        return button;
    }

    TestDesktop desktop{{.trusted = false, .freshRecords = true, .application = true}};
};
