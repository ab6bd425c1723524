#include "VXKit/interface/VXTipWindow.h"

#include "VXKit/foundation/VXGeometry.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/WindowLevel.h"

using platform::Point;
using platform::Rect;

VXTipWindow::VXTipWindow() : Panel(Rect(), true), view_(std::make_shared<VXTipWindowView>()) {
    setOpaque(false);
    setBackgroundColor(platform::Color::clear());
    view_->setFont(tipFont());
    setContentView(view_);
    setIgnoresMouseEvents(true);
    setLevel(platform::windowLevel(platform::WindowLevelKey::screenSaver) - 9);
}

platform::Font VXTipWindow::tipFont() { return platform::Font::system(11); }

void VXTipWindow::prepareWithText(std::string text, Point location) {
    const double width = platform::Graphics::sizeOfString(text, view_->font()).width + kTextMargin;
    view_->setText(std::move(text));
    bool above = false, toTheLeft = false;
    for (const platform::Screen& screen : platform::ScreenList::current()) {
        const Rect s = screen.frame;
        if (VXClosedRectContainsPoint(Rect(s.minX(), s.minY(), s.width(), kDropBelow), location)) above = true;
        if (VXClosedRectContainsPoint(Rect(s.maxX() - width, s.minY(), width, s.height()), location)) toTheLeft = true;
    }
    const Rect frame(toTheLeft ? location.x - width : location.x,
                     above ? location.y + kRaiseAbove : location.y - kDropBelow, width, kHeight);
    setFrame(frame, true);
}
