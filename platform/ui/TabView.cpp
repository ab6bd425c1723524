#include "platform/ui/TabView.h"

namespace platform {

void TabView::addTabViewItem(std::shared_ptr<TabViewItem> item) {
    if (item) items_.push_back(std::move(item));
}

std::shared_ptr<TabViewItem> TabView::tabViewItemAtIndex(size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

std::optional<size_t> TabView::indexOfTabViewItemWithIdentifier(const std::string& identifier) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->identifier() == identifier) return i;
    return std::nullopt;
}

void TabView::selectTabViewItemWithIdentifier(const std::string& identifier) {
    std::optional<size_t> index = indexOfTabViewItemWithIdentifier(identifier);
    if (!index) return;
    std::shared_ptr<TabViewItem> item = items_[*index];
    if (selected_ != item) {
        if (selected_ && selected_->view()) selected_->view()->removeFromSuperview();
        selected_ = item;
        if (const std::shared_ptr<View>& view = item->view()) {
            view->setFrame(bounds());
            view->setAutoresizingMask(widthSizable | heightSizable);
            addSubview(view);
        }
        setNeedsDisplay();
    }
    if (delegate_) delegate_->didSelectTabViewItem(*this, *item);
}

}  // namespace platform
