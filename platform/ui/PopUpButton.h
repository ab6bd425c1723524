#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A button that shows the title of one item of its menu; a click pops the menu up over the
// button and the item the user chooses becomes the selected one: it is written to the bound
// "selectedValue" (its title) or "selectedIndex" (its place), and then the action is sent.
// Choosing the item already selected writes nothing.
//
// Interface files and bindings: "items" and "content" (the titles, an array of strings),
// "selectedValue", "selectedIndex" and the button's own names. A bound selection that names no
// item leaves nothing selected. Main thread only.
class PopUpButton : public Button {
public:
    explicit PopUpButton(Rect frame = {});

    const std::shared_ptr<Menu>& menu() const { return menu_; }
    // Replaces the items by these titles, keeping the selected title when it is still there.
    void setItemTitles(const std::vector<std::string>& titles);
    std::vector<std::string> itemTitles() const;
    size_t numberOfItems() const { return menu_->numberOfItems(); }

    // Nothing is selected for an index out of range.
    std::optional<size_t> indexOfSelectedItem() const { return selected_; }
    void selectItemAtIndex(std::optional<size_t> index);
    // False when no item has that title (the selection is then cleared).
    bool selectItemWithTitle(std::string_view title);
    std::optional<std::string> titleOfSelectedItem() const;

    void drawRect(Graphics& g, const Rect& dirtyRect) override;

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

protected:
    // Pops the menu up; the choice, if any, becomes the selection.
    void click() override;

private:
    void choose(size_t index);

    std::shared_ptr<Menu> menu_;
    std::optional<size_t> selected_;
    // The bound selection could not be shown: remembered so that new items can show it.
    Value pendingSelection_;
};

}  // namespace platform
