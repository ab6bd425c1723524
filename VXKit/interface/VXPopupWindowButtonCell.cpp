#include "VXKit/interface/VXPopupWindowButtonCell.h"

#include "VXKit/interface/VXNubWindow.h"
#include "VXKit/interface/VXNubWindowView.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXPopupWindowButton.h"

#include "platform/ui/Graphics.h"

using platform::CompositeOperation;
using platform::Rect;

void VXPopupWindowButtonCell::drawWithFrame(platform::Graphics& g, const Rect& frame, platform::View& controlView) {
    auto* button = dynamic_cast<VXPopupWindowButton*>(&controlView);
    auto* superview = button ? dynamic_cast<VXNubWindowView*>(button->superview()) : nullptr;
    if (!superview || !superview->ownerWindow()) return;
    const platform::Point origin = button->frame().origin;
    const platform::BezierPath outline = superview->ownerWindow()->nubWindowPath().transformed(
        platform::AffineTransform::translation(-origin.x, -origin.y));

    g.saveGraphicsState();
    g.clip(outline);
    const bool highlighted =
        isEnabled() && ((button->isActiveButton() && button->flashState() == VXPopupWindowButton::kFlashNone) ||
                        button->flashState() == VXPopupWindowButton::kFlashHighlighted);
    if (highlighted) {
        g.setColor(VXPopupWindow::popupHighlightBackgroundColor());
        g.fillRect(frame);
        g.setLineWidth(2);
        g.stroke(outline);
    }
    if (const std::optional<platform::Image>& picture = image()) {
        const platform::Point offset = VXPopupWindowButton::imageOffset();
        const Rect place(offset, button->renderSize());
        if (button->preserveColor()) {
            g.drawImage(*picture, place, 1, CompositeOperation::sourceOver);
        } else {
            // Cut the image's shape out of what is drawn, then paint the colour beneath: the
            // shape shows in that colour on the background.
            g.drawImage(*picture, place, 1, CompositeOperation::destinationOut);
            g.setCompositeOperation(CompositeOperation::destinationOver);
            g.setFillColor(highlighted ? VXPopupWindow::popupHighlightForegroundColor()
                                       : VXPopupWindow::popupForegroundColor());
            g.fillRect(place);
        }
    } else {
        const platform::TextAttributes attributes = VXPopupWindowButton::textAttributes();
        platform::Color color = attributes.color;
        if (!isEnabled()) color = VXPopupWindow::popupForegroundColor().withAlpha(0.7);
        else if (highlighted) color = VXPopupWindow::popupHighlightForegroundColor();
        g.drawString(title(), VXPopupWindowButton::textPosition(), attributes.font, color);
    }
    g.restoreGraphicsState();
}
