#include "VXKit/interface/VXPopupWindowButton.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXPopupWindowButtonCell.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <memory>

using platform::Point;

namespace {

struct Appearance {
    double buttonHeight = 0;
    Point textPosition;
    Point imageOffset;
    platform::TextAttributes textAttributes;
    double nubSize = 0;
    bool legacy = false;
};

Appearance& appearance() {
    static Appearance shared;
    return shared;
}

struct Preset {
    double above;  // the scale must be greater than this
    double height;
    Point textPosition;
    double nubSize;
    double fontSize;
    Point imageOffset;
};

constexpr Preset kPresets[] = {
    {0.9, 33, {15, 6}, 15, 18.5, {12, 5}},
    {0.6, 28, {13, 5.5}, 13, 15.5, {10, 4}},
    {0.3, 24, {11, 5}, 11, 13, {9, 4}},
    {-INFINITY, 20, {10, 4}, 10, 11, {7, 3}},
};

}  // namespace

VXPopupWindowButton::VXPopupWindowButton() : Button(std::make_unique<VXPopupWindowButtonCell>()) { setBordered(false); }

void VXPopupWindowButton::updateAppearance(double scale) {
    const Preset* preset = &kPresets[3];
    for (const Preset& p : kPresets)
        if (scale > p.above) {
            preset = &p;
            break;
        }
    Appearance& a = appearance();
    const bool classic = VXPopupWindow::classicStyle();
    a.buttonHeight = preset->height;
    a.textPosition = preset->textPosition;
    a.nubSize = preset->nubSize;
    a.imageOffset = a.legacy ? Point{2, 2} : preset->imageOffset;
    if (!classic) {
        a.buttonHeight += 2;
        a.imageOffset.y += 1;
    }
    const platform::Value distance = platform::UserDefaults::standard().objectForKey("PopupDistanceOverride");
    if (distance.isNumber()) {
        const double value = static_cast<float>(distance.doubleValue().value_or(0));
        // Any process of the user can write the setting: a nub of no size or a few button heights
        // at most, never a negative or endless one.
        if (std::isfinite(value)) a.nubSize = std::clamp(value, 0.0, kMaximumNubSize);
    }
    a.textAttributes = {
        .font = classic ? platform::Font::boldSystem(preset->fontSize) : platform::Font::system(preset->fontSize),
        .color = VXPopupWindow::popupForegroundColor(),
        .shadow = std::nullopt};
}

void VXPopupWindowButton::setLegacyMode(bool legacy) { appearance().legacy = legacy; }
double VXPopupWindowButton::buttonHeight() { return appearance().buttonHeight; }
Point VXPopupWindowButton::textPosition() { return appearance().textPosition; }
Point VXPopupWindowButton::imageOffset() { return appearance().imageOffset; }
platform::TextAttributes VXPopupWindowButton::textAttributes() { return appearance().textAttributes; }
double VXPopupWindowButton::nubSize() { return appearance().nubSize; }

bool VXPopupWindowButton::pointInSelf(Point screenPoint) const {
    const platform::Window* w = window();
    if (!w || !w->isVisible()) return false;
    platform::Rect onScreen = frame();
    onScreen.origin = {onScreen.origin.x + w->frame().origin.x, onScreen.origin.y + w->frame().origin.y};
    return onScreen.contains(screenPoint);
}

void VXPopupWindowButton::viewDidMoveToWindow() {
    if (!window()) {
        // Leaving a window: nothing of the pointer or a blink stays with the button.
        setMouseInsideButton(false);
        flashState_ = kFlashNone;
        return;
    }
    if (pointInSelf(VXCurrentUnflippedPointerLocation())) {
        setMouseInsideButton(true);
        setActiveButton(true);
    }
    flashState_ = kFlashNone;
    redrawNow();
}

void VXPopupWindowButton::mouseExited(const platform::Event&) {
    if (delegate_) delegate_->mouseExitedButton(this);
    setMouseInsideButton(false);
    setActiveButton(delegate_ && !delegate_->shouldButtonRelinquishActive(this));
    redrawNow();
}

void VXPopupWindowButton::mouseEntered(const platform::Event&) {
    if (delegate_) delegate_->mouseEnteredButton(this);
    setMouseInsideButton(true);
    setActiveButton(true);
    redrawNow();
}

void VXPopupWindowButton::mouseMoved(const platform::Event& event) {
    if (!mouseInsideButton_ || !isActiveButton()) mouseEntered(event);
}

void VXPopupWindowButton::flash() {
    flashState_ = kFlashing;
    setNeedsDisplay();
    std::weak_ptr<platform::Object> weak = weak_from_this();
    VXDispatchAfterMain(
        [weak] {
            auto self = std::static_pointer_cast<VXPopupWindowButton>(weak.lock());
            if (!self) return;
            self->flashState_ = kFlashNone;
            self->setNeedsDisplay();
        },
        kFlashDuration);
}

void VXPopupWindowButton::updateTrackingAreas() {
    if (ta_) removeTrackingArea(ta_);
    using Options = platform::TrackingArea::Options;
    ta_ = addTrackingRect(bounds(), Options::mouseEnteredAndExited | Options::mouseMoved | Options::activeAlways);
}

void VXPopupWindowButton::updateSize() {
    const double h = buttonHeight();
    double width;
    if (const std::optional<platform::Image>& picture = image()) {
        const Point offset = imageOffset();
        const double rh = std::max(h - 2 * offset.y, 0.0);
        const double imageHeight = picture->size().height;
        const double rw = imageHeight > 0 ? picture->size().width * rh / imageHeight : 0;
        renderSize_ = {rw, rh};
        width = std::floor(2 * offset.x + rw);
    } else {
        width =
            std::floor(2 * textPosition().x + platform::Graphics::sizeOfString(title(), textAttributes().font).width);
    }
    setFrameSize({width, h});
}

void VXPopupWindowButton::setTargetBlock(VXBlock block) {
    buttonBlock_ = std::move(block);
    setAction([block = buttonBlock_](platform::Object*) {
        if (block) block();
    });
}

void VXPopupWindowButton::setTitle(std::string title) {
    Button::setTitle(std::move(title));
    updateSize();
}

void VXPopupWindowButton::setImage(std::optional<platform::Image> image) {
    Button::setImage(std::move(image));
    updateSize();
}

bool VXPopupWindowButton::isActiveButton() const { return delegate_ && delegate_->isButtonActive(this); }

void VXPopupWindowButton::setActiveButton(bool active) {
    if (!delegate_) return;
    // Giving up the highlight is this button's to do only while it holds it: leaving one button
    // after entering the next must not clear the next one's.
    if (active) delegate_->makeButtonActive(this);
    else if (delegate_->isButtonActive(this)) delegate_->makeButtonActive(nullptr);
}

void VXPopupWindowButton::setMouseInsideButton(bool inside) {
    setValueForKey("mouseInsideButton", mouseInsideButton_, inside);
}

void VXPopupWindowButton::setFlashState(unsigned state) {
    flashState_ = state;
    setNeedsDisplay();
}

void VXPopupWindowButton::redrawNow() {
    setNeedsDisplay();
    if (platform::Window* w = window()) w->display();
}
