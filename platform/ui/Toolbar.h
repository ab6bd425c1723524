#pragma once

#include "platform/ui/ToolbarDelegate.h"
#include "platform/ui/ToolbarItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A strip of items along the top of a window (see ToolbarContainerView), laid out left to
// right. Clicking a selectable item selects it (one at a time) before its action is sent. The
// user cannot rearrange the items here, so there is no configuration to customise or save.
// Main thread only.
class Toolbar : public View {
public:
    static constexpr double kHeight = 56;
    // An item every toolbar makes itself: empty room that pushes the items after it right.
    static constexpr const char* kFlexibleSpaceItemIdentifier = "NSToolbarFlexibleSpaceItem";
    enum class DisplayMode { iconAndLabel, iconOnly, labelOnly };

    explicit Toolbar(std::string identifier);

    const std::string& identifier() const { return identifier_; }
    ToolbarDelegate* delegate() const { return delegate_; }
    void setDelegate(ToolbarDelegate* delegate) { delegate_ = delegate; }
    DisplayMode displayMode() const { return displayMode_; }
    void setDisplayMode(DisplayMode mode);
    bool isVisible() const { return !isHidden(); }
    // The container gives the space back to the content view.
    void setVisible(bool visible);

    // Asks the delegate for the item (the toolbar makes a flexible space itself) and puts it at
    // the index (clamped to the item count).
    void insertItemWithItemIdentifier(const std::string& identifier, size_t index);
    const std::vector<std::shared_ptr<ToolbarItem>>& items() const { return items_; }
    std::shared_ptr<ToolbarItem> itemWithIdentifier(const std::string& identifier) const;

    const std::optional<std::string>& selectedItemIdentifier() const { return selected_; }
    // Nothing happens for an item that is not selectable.
    void setSelectedItemIdentifier(const std::string& identifier);

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    // The items follow the toolbar's width.
    void updateTrackingAreas() override { layoutItems(); }

private:
    void layoutItems();
    void itemClicked(ToolbarItem& item);
    bool isSelectable(const std::string& identifier);

    std::string identifier_;
    ToolbarDelegate* delegate_ = nullptr;
    DisplayMode displayMode_ = DisplayMode::iconAndLabel;
    std::vector<std::shared_ptr<ToolbarItem>> items_;
    std::optional<std::string> selected_;
};

}  // namespace platform
