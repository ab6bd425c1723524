#include "platform/ui/ToolbarContainerView.h"

#include "platform/foundation/time/MainThread.h"

#include <algorithm>

namespace platform {

ToolbarContainerView::ToolbarContainerView(std::shared_ptr<Toolbar> toolbar, std::shared_ptr<View> contentView)
    : View(Rect(0, 0, 0, Toolbar::kHeight)), toolbar_(std::move(toolbar)), contentView_(std::move(contentView)) {
    // Flipped: the toolbar keeps to the top edge while the height changes.
    toolbar_->setFrame(Rect(0, 0, 0, Toolbar::kHeight));
    contentView_->setFrame(Rect(0, Toolbar::kHeight, 0, 0));
    contentView_->setAutoresizingMask(widthSizable | heightSizable);
    addSubview(toolbar_);
    addSubview(contentView_);
}

void ToolbarContainerView::setToolbarVisible(bool visible) {
    platform::assertMainThread();
    if (toolbar_->isVisible() == visible) return;
    toolbar_->setVisible(visible);
    const double top = visible ? Toolbar::kHeight : 0;
    const Rect b = bounds();
    contentView_->setFrame(Rect(0, top, b.width(), std::max(0.0, b.height() - top)));
    setNeedsDisplay();
}

}  // namespace platform
