#include "VXKit/interface/VXPopupWindowBackgroundView.h"

#include "VXKit/interface/VXNubWindow.h"
#include "VXKit/interface/VXPopupWindow.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"

void VXPopupWindowBackgroundView::drawRect(platform::Graphics& g, const platform::Rect&) {
    if (!ownerWindow()) return;
    g.saveGraphicsState();
    g.clip(ownerWindow()->nubWindowPath());
    g.setFillColor(VXPopupWindow::popupBackgroundColor());
    g.fillRect(bounds());
    g.restoreGraphicsState();
}

platform::View* VXPopupWindowBackgroundView::hitTest(platform::Point pointInSuperview) {
    const platform::Point p = convertPointFromView(pointInSuperview, superview());
    for (const auto& subview : subviews())
        if (dynamic_cast<platform::Button*>(subview.get()) && subview->frame().contains(p)) return subview.get();
    return View::hitTest(pointInSuperview);
}
