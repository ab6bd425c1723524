#pragma once

namespace platform {

class TabView;
class TabViewItem;

// Told when a tab view shows another item. Not owned by the tab view.
class TabViewDelegate {
public:
    virtual ~TabViewDelegate() = default;
    virtual void didSelectTabViewItem(TabView& tabView, TabViewItem& item) = 0;
};

}  // namespace platform
