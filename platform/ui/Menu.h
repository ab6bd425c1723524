#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"
#include "platform/ui/MenuDelegate.h"
#include "platform/ui/MenuItem.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A menu of items. Popping it up tracks it in a nested run of the main run loop in the event-
// tracking mode: default-mode timers wait, common-mode timers and main-queue blocks go on. The
// person at the session (UserResponder) chooses an item or dismisses the menu; the menu then
// closes, tells its delegate, and sends the chosen item's action. Interface files give it a
// "title" and its items as child items. Main thread only.
class Menu : public Object {
public:
    explicit Menu(std::string title = {});
    ~Menu() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    size_t numberOfItems() const { return items_.size(); }
    // The item joins this menu (std::logic_error when it is in another one).
    void addItem(std::shared_ptr<MenuItem> item);
    void insertItem(std::shared_ptr<MenuItem> item, size_t index);
    void removeItem(const MenuItem& item);
    void removeAllItems();
    // The first item with that title / tag, or null.
    std::shared_ptr<MenuItem> itemWithTitle(std::string_view title) const;
    std::shared_ptr<MenuItem> itemWithTag(int64_t tag) const;
    // -1 when the item is not in the menu.
    long indexOfItem(const MenuItem& item) const;

    MenuDelegate* delegate() const { return delegate_; }
    // Not owned.
    void setDelegate(MenuDelegate* delegate) { delegate_ = delegate; }
    // The item whose submenu this is (not owned), or null.
    MenuItem* supermenuItem() const { return supermenuItem_; }

    // Shows the menu at a point (screen coordinates) and tracks it until it closes; answers the
    // chosen item (whose action has been sent by then) or null. A menu that is already open
    // answers null at once.
    std::shared_ptr<MenuItem> popUp(Point location);
    bool isOpen() const { return open_; }
    // Where it was last popped up.
    Point location() const { return location_; }
    // Closes an open menu without a choice.
    void cancelTracking();

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;
    bool addItem(std::shared_ptr<Object> item) override;

    // The item's own, when the menu becomes or stops being its submenu.
    void setSupermenu(MenuItem* item) { supermenuItem_ = item; }

private:
    std::shared_ptr<MenuItem> choice(const std::optional<std::string>& title) const;

    std::string title_;
    std::vector<std::shared_ptr<MenuItem>> items_;
    MenuDelegate* delegate_ = nullptr;
    MenuItem* supermenuItem_ = nullptr;
    bool open_ = false;
    bool cancelled_ = false;
    Point location_;
};

}  // namespace platform
