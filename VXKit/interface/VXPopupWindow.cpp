#include "VXKit/interface/VXPopupWindow.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/interface/VXPopupWindowBackgroundView.h"
#include "VXKit/interface/VXPopupWindowBorderView.h"
#include "VXKit/interface/VXWindowAdditions.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/WindowLevel.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

std::optional<bool>& classicStyleRead() {
    static std::optional<bool> style;
    return style;
}

// The smallest band at a screen's edge in which a pop-up turns round.
constexpr double kMinimumTurnBand = 22;

// The row's distance from the box's edges: the classic outline takes a point.
double rowInset() { return VXPopupWindow::classicStyle() ? 1 : 0; }

}  // namespace

bool VXPopupWindow::classicStyle() {
    std::optional<bool>& style = classicStyleRead();
    if (!style) style = platform::UserDefaults::standard().boolForKey("ClassicStyle");
    return *style;
}

void VXPopupWindow::resetClassStyle() { classicStyleRead().reset(); }

platform::Color VXPopupWindow::popupHighlightBackgroundColor() {
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    constexpr int64_t kGraphite = 6;
    if (defaults.integerForKey("AppleAquaColorVariant") == kGraphite && !defaults.boolForKey("IgnoreTheme"))
        return {90.0 / 255, 99.0 / 255, 109.0 / 255, 1};
    return {0.0705882, 0.247059, 0.933333, 1};
}

namespace {

// An alpha setting as a window can take it: any process of the user may write the settings.
double alphaSetting(const char* key) {
    const double alpha = platform::UserDefaults::standard().floatForKey(key);
    return std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
}

}  // namespace

double VXPopupWindow::initialAlpha() { return alphaSetting("VXPopupInitialAlpha"); }

double VXPopupWindow::fullAlpha() { return alphaSetting("VXPopupFullAlpha"); }

VXPopupWindow::VXPopupWindow()
    : VXNubWindow(Size{}, Point{}, VXNubPositionBottom, kInitialNubSize),
      backgroundView_(std::make_shared<VXPopupWindowBackgroundView>()),
      borderView_(std::make_shared<VXPopupWindowBorderView>()) {
    setContentView(backgroundView_);
    borderView_->setAutoresizingMask(platform::View::widthSizable | platform::View::heightSizable);
    backgroundView_->addSubview(borderView_);
    setLevel(platform::windowLevel(platform::WindowLevelKey::screenSaver) - 10);
    VXWindowAdditions::prepareFadeAnimation(*this);
    fadeOutQuickly(true);
}

void VXPopupWindow::orderOut() {
    setMouseInWindow(false);
    VXNubWindow::orderOut();
}

void VXPopupWindow::mouseEntered(const platform::Event&) { setMouseInWindow(true); }
void VXPopupWindow::mouseExited(const platform::Event&) { setMouseInWindow(false); }

void VXPopupWindow::keyDown(const platform::Event& event) {
    if (popupWindowDelegate_) popupWindowDelegate_->popupKeyDown(event);
}

void VXPopupWindow::keyUp(const platform::Event& event) {
    if (popupWindowDelegate_) popupWindowDelegate_->popupKeyUp(event);
}

bool VXPopupWindow::setUpButtons(const Buttons& buttons, Point nubLocation) {
    const double inset = rowInset();
    std::vector<std::shared_ptr<platform::View>> old;
    for (const auto& subview : backgroundView_->subviews())
        if (dynamic_cast<platform::Button*>(subview.get())) old.push_back(subview);
    const Rect box = boxFrame();
    double x = 0, h = 0;
    for (const auto& button : buttons) {
        button->updateSize();
        button->setFrameOrigin({box.minX() + inset + x, box.minY() + inset});
        if (button->superview() != backgroundView_.get()) backgroundView_->addSubview(button);
        x += button->frame().width();
        h = button->frame().height();
        std::erase(old, std::static_pointer_cast<platform::View>(button));
    }
    for (const auto& view : old) view->removeFromSuperview();
    backgroundView_->addSubview(borderView_);
    const Size size{x + 2 * inset, h + 2 * inset};
    const bool changed = size != boxSize();
    if (changed) orderOut();
    // The row is known before the geometry, so the nub can point at this row's primary button.
    currentButtons_ = buttons;
    setBoxSize(size, nubLocation);
    if (ta_) backgroundView_->removeTrackingArea(ta_);
    ta_ = backgroundView_->addTrackingArea({.rect = backgroundView_->bounds(),
                                            .entered = [this] { setMouseInWindow(true); },
                                            .exited = [this] { setMouseInWindow(false); }});
    return changed;
}

void VXPopupWindow::changeButtons(const Buttons& buttons, Point nubLocation) {
    if (!setUpButtons(buttons, nubLocation)) return;
    drawNubWindow();
    showPopup();
}

int VXPopupWindow::nubPositionForLocation(Point location) const {
    if (fake_) return nubPosition();
    const bool below = preferredNubPosition_ == VXNubPositionTop;
    // The whole window must fit between the location and the screen's edge: the row with its
    // inset on both sides, the nub, and the point between the tip and the location.
    const double inset = rowInset();
    const double height = VXPopupWindowButton::buttonHeight() + 2 * inset + VXPopupWindowButton::nubSize() + 1;
    const double band = std::max(kMinimumTurnBand, height);
    for (const platform::Screen& screen : platform::ScreenList::current()) {
        const Rect s = screen.frame;
        const Rect strip =
            below ? Rect(s.minX(), s.minY(), s.width(), band) : Rect(s.minX(), s.maxY() - band, s.width(), band);
        if (VXClosedRectContainsPoint(strip, location)) return below ? VXNubPositionBottom : VXNubPositionTop;
    }
    return below ? VXNubPositionTop : VXNubPositionBottom;
}

void VXPopupWindow::preparePopupWithButtons(const Buttons& buttons, Point nubLocation) {
    orderOut();
    setNubPosition(nubPositionForLocation(nubLocation));
    setUpButtons(buttons, nubLocation);
    VXWindowAdditions::animateAlphaTo(*this, 0, kJumpInterval);
    drawNubWindow();
}

void VXPopupWindow::showPopupInKeyboardMode(bool keyboardMode) {
    keyboardMode_ = keyboardMode;
    setIgnoresMouseEvents(false);
    orderFront();
    VXWindowAdditions::animateAlphaTo(*this, initialAlpha(), kFadeUpInterval);
    if (keyboardMode) makeKeyWindow();
}

void VXPopupWindow::makeFullAlpha() { VXWindowAdditions::animateAlphaTo(*this, fullAlpha(), kFadeUpInterval); }

void VXPopupWindow::fadeOutQuickly(bool quick) {
    setIgnoresMouseEvents(true);
    keyboardMode_ = false;
    VXWindowAdditions::animateAlphaTo(*this, 0, quick ? kJumpInterval : kFadeDownInterval);
}

void VXPopupWindow::drawNubWindow() {
    setFrame(nubWindowFrame(), false);
    // The gloss covers the whole content view whatever sizes the window had before.
    if (platform::View* content = contentView()) {
        if (borderView_) borderView_->setFrame(content->bounds());
        content->setNeedsDisplay();
    }
}

double VXPopupWindow::principalNubOffset(double side) const {
    if (nubPosition() == VXNubPositionBottom || nubPosition() == VXNubPositionTop) {
        for (const auto& button : currentButtons_)
            if (button->primaryButton()) return std::floor(button->frame().minX() + button->frame().width() * 0.5);
    }
    return VXNubWindow::principalNubOffset(side);
}

void VXPopupWindow::setMouseInWindow(bool inside) { setValueForKey("mouseInWindow", mouseInWindow_, inside); }
