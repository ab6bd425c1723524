#pragma once

#include "platform/events/EventTypes.h"
#include "platform/foundation/Object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Menu;

// One item of a menu: a title with a key equivalent, a tag, an enabled flag and a state mark,
// or a separator; it may carry a submenu. Choosing it sends its action with the item as sender.
// Interface files set "title", "keyEquivalent", "tag", "enabled", "state" and "hidden", bind any
// of them, and connect its action; its child item is its submenu; "separator": true makes it a
// separator. Observable under those keys.
class MenuItem : public Object {
public:
    enum State : int { Off = 0, On = 1, Mixed = -1 };

    explicit MenuItem(std::string title = {}, std::string keyEquivalent = {});
    static std::shared_ptr<MenuItem> separatorItem();

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key);
    // Command by default, as the original's items.
    EventFlags keyEquivalentModifierMask() const { return keyModifiers_; }
    void setKeyEquivalentModifierMask(EventFlags mask) { keyModifiers_ = mask; }
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int state() const { return state_; }
    void setState(int state);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool isSeparatorItem() const { return separator_; }

    const std::shared_ptr<Menu>& submenu() const { return submenu_; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    // The menu that holds the item (not owned), or null.
    Menu* menu() const { return menu_; }

    const Action& action() const { return action_; }
    // Sends the action, when the item has one; false otherwise.
    bool sendAction();

    // Whether choosing it does anything: enabled, shown, not a separator, no submenu.
    bool isChoosable() const;

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;
    bool setAction(Action action) override;
    bool addItem(std::shared_ptr<Object> item) override;

    // The menu's own, when it adds or removes the item.
    void setMenu(Menu* menu) { menu_ = menu; }

private:
    std::string title_;
    std::string keyEquivalent_;
    EventFlags keyModifiers_ = kEventFlagMaskCommand;
    int64_t tag_ = 0;
    bool enabled_ = true;
    int state_ = Off;
    bool hidden_ = false;
    bool separator_ = false;
    std::shared_ptr<Menu> submenu_;
    Menu* menu_ = nullptr;
    Action action_;
};

}  // namespace platform
