#include "platform/ui/MenuItem.h"

#include "platform/ui/Menu.h"

namespace platform {

MenuItem::MenuItem(std::string title, std::string keyEquivalent)
    : title_(std::move(title)), keyEquivalent_(std::move(keyEquivalent)) {}

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = std::make_shared<MenuItem>();
    item->separator_ = true;
    item->enabled_ = false;
    return item;
}

void MenuItem::setTitle(std::string title) { setValueForKey("title", title_, std::move(title)); }
void MenuItem::setKeyEquivalent(std::string key) { setValueForKey("keyEquivalent", keyEquivalent_, std::move(key)); }
void MenuItem::setTag(int64_t tag) { setValueForKey("tag", tag_, tag); }
void MenuItem::setEnabled(bool enabled) { setValueForKey("enabled", enabled_, enabled); }
void MenuItem::setState(int state) { setValueForKey("state", state_, state); }
void MenuItem::setHidden(bool hidden) { setValueForKey("hidden", hidden_, hidden); }

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu) {
    if (submenu_) submenu_->setSupermenu(nullptr);
    submenu_ = std::move(submenu);
    if (submenu_) submenu_->setSupermenu(this);
}

bool MenuItem::sendAction() {
    if (!action_) return false;
    Action action = action_;  // the action may replace or drop the item's
    action(this);
    return true;
}

bool MenuItem::isChoosable() const { return enabled_ && !hidden_ && !separator_ && !submenu_; }

Value MenuItem::property(std::string_view key) const {
    if (key == "title") return title_;
    if (key == "keyEquivalent") return keyEquivalent_;
    if (key == "tag") return tag_;
    if (key == "enabled") return enabled_;
    if (key == "state") return state_;
    if (key == "hidden") return hidden_;
    return {};
}

bool MenuItem::setProperty(std::string_view key, const Value& value) {
    if (key == "title" || key == "keyEquivalent") {
        const std::string text = value.asString() ? *value.asString() : std::string();
        if (!value.isString() && !value.isNull()) return false;
        if (key == "title") setTitle(text);
        else setKeyEquivalent(text);
        return true;
    }
    if (key == "tag" || key == "state") {
        // A missing setting (null) reads as 0, as a bound number does.
        const int64_t number = value.isNull() ? 0 : value.integerValue().value_or(INT64_MIN);
        if (number == INT64_MIN) return false;
        if (key == "tag") setTag(number);
        else setState(number > 0 ? On : number < 0 ? Mixed : Off);
        return true;
    }
    if (key == "enabled" || key == "hidden") {
        if (!value.isNull() && !value.isNumber()) return false;
        const bool flag = value.boolValue().value_or(false);
        if (key == "enabled") setEnabled(flag);
        else setHidden(flag);
        return true;
    }
    if (key == "separator") {
        const std::optional<bool> flag = value.boolValue();
        if (!flag) return false;
        separator_ = *flag;
        return true;
    }
    return false;
}

bool MenuItem::setAction(Action action) {
    action_ = std::move(action);
    return true;
}

bool MenuItem::addItem(std::shared_ptr<Object> item) {
    auto menu = std::dynamic_pointer_cast<Menu>(item);
    if (!menu || submenu_) return false;
    setSubmenu(std::move(menu));
    return true;
}

}  // namespace platform
