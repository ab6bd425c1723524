#pragma once

#include "platform/ui/TabViewDelegate.h"
#include "platform/ui/TabViewItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Shows one of its items' views at a time, filling its bounds; the views follow its size. It
// draws no tabs and no border of its own: something else (a toolbar) chooses the item. Main
// thread only.
class TabView : public View {
public:
    using View::View;

    TabViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TabViewDelegate* delegate) { delegate_ = delegate; }

    void addTabViewItem(std::shared_ptr<TabViewItem> item);
    const std::vector<std::shared_ptr<TabViewItem>>& tabViewItems() const { return items_; }
    size_t numberOfTabViewItems() const { return items_.size(); }
    // Null when out of range.
    std::shared_ptr<TabViewItem> tabViewItemAtIndex(size_t index) const;
    std::optional<size_t> indexOfTabViewItemWithIdentifier(const std::string& identifier) const;

    // Shows the item's view and tells the delegate, even when it was shown already; nothing for
    // an identifier it lacks.
    void selectTabViewItemWithIdentifier(const std::string& identifier);
    TabViewItem* selectedTabViewItem() const { return selected_.get(); }

private:
    TabViewDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<TabViewItem>> items_;
    std::shared_ptr<TabViewItem> selected_;
};

}  // namespace platform
