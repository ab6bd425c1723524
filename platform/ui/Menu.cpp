#include "platform/ui/Menu.h"
#include "platform/ui/MenuPresenter.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/UserResponder.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Menu::Menu(std::string title) : title_(std::move(title)) {}

Menu::~Menu() {
    for (auto& item : items_) item->setMenu(nullptr);
}

void Menu::addItem(std::shared_ptr<MenuItem> item) { insertItem(std::move(item), items_.size()); }

void Menu::insertItem(std::shared_ptr<MenuItem> item, size_t index) {
    platform::assertMainThread();
    if (!item) return;
    if (item->menu()) throw std::logic_error("the menu item is already in a menu: " + item->title());
    item->setMenu(this);
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), std::move(item));
}

void Menu::removeItem(const MenuItem& item) {
    platform::assertMainThread();
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == &item; });
    if (it == items_.end()) return;
    (*it)->setMenu(nullptr);
    items_.erase(it);
}

void Menu::removeAllItems() {
    platform::assertMainThread();
    for (auto& item : items_) item->setMenu(nullptr);
    items_.clear();
}

std::shared_ptr<MenuItem> Menu::itemWithTitle(std::string_view title) const {
    platform::assertMainThread();
    for (const auto& item : items_)
        if (item->title() == title) return item;
    return nullptr;
}

std::shared_ptr<MenuItem> Menu::itemWithTag(int64_t tag) const {
    platform::assertMainThread();
    for (const auto& item : items_)
        if (item->tag() == tag) return item;
    return nullptr;
}

long Menu::indexOfItem(const MenuItem& item) const {
    platform::assertMainThread();
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return static_cast<long>(i);
    return -1;
}

std::shared_ptr<MenuItem> Menu::choice(const std::optional<std::string>& title) const {
    if (!title) return nullptr;
    for (const auto& item : items_)
        if (item->title() == *title && item->isChoosable()) return item;
    return nullptr;  // a title the menu lacks, or an item that cannot be chosen: nothing happens
}

std::shared_ptr<MenuItem> Menu::popUp(Point location) {
    platform::assertMainThread();
    if (open_) return nullptr;
    // Keeps the menu alive through its own delegate calls and the chosen action.
    const std::shared_ptr<Object> keep = weak_from_this().lock();
    location_ = location;
    if (delegate_) delegate_->menuNeedsUpdate(*this);
    if (delegate_) delegate_->menuWillOpen(*this);
    open_ = true;
    cancelled_ = false;
    struct Closing {
        Menu& menu;
        ~Closing() { menu.open_ = false; }
    } closing{*this};

    std::shared_ptr<MenuItem> chosen;
    if (MenuPresenter* presenter = MenuPresenter::sharedIfAny()) {
        // A person chooses: the desktop shows the menu and tracks it.
        chosen = presenter->track(*this, location, [this] { return !cancelled_; });
        if (cancelled_ || applicationIsTerminating()) chosen = nullptr;
    } else {
        MenuResponse response;
        if (UserResponder* responder = UserResponder::sharedIfAny()) response = responder->respondToMenu(*this);
        const TimePoint answerAt = RunLoop::main().clock().now() + std::max(0.0, response.after);
        runNested(RunLoopMode::EventTracking, answerAt, [this] { return !cancelled_; });
        chosen = cancelled_ || applicationIsTerminating() ? nullptr : choice(response.choose);
    }
    open_ = false;
    if (delegate_) delegate_->menuDidClose(*this);
    if (chosen) chosen->sendAction();
    return chosen;
}

void Menu::cancelTracking() {
    platform::assertMainThread();
    if (!open_) return;
    cancelled_ = true;
    RunLoop::main().stop();
}

Value Menu::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "title") return title_;
    return {};
}

bool Menu::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key != "title" || !value.isString()) return false;
    setTitle(*value.asString());
    return true;
}

bool Menu::addItem(std::shared_ptr<Object> item) {
    platform::assertMainThread();
    auto menuItem = std::dynamic_pointer_cast<MenuItem>(item);
    if (!menuItem || menuItem->menu()) return false;
    addItem(std::move(menuItem));
    return true;
}

}  // namespace platform
