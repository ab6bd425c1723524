#include "platform/ui/PopUpButton.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kArrowWidth = 18;

std::optional<std::vector<std::string>> titlesOf(const Value& value) {
    if (value.isNull()) return std::vector<std::string>{};
    const Array* array = value.asArray();
    if (!array) return std::nullopt;
    std::vector<std::string> titles;
    for (const Value& item : *array) titles.push_back(item.asString() ? *item.asString() : item.description());
    return titles;
}
}  // namespace

PopUpButton::PopUpButton(Rect frame) : Button(frame), menu_(std::make_shared<Menu>()) {
    addDependentKey("selectedValue", {"selectedIndex"});
}

void PopUpButton::setItemTitles(const std::vector<std::string>& titles) {
    platform::assertMainThread();
    const std::optional<std::string> kept = titleOfSelectedItem();
    menu_->removeAllItems();
    for (const std::string& title : titles) {
        auto item = std::make_shared<MenuItem>(title);
        const size_t index = menu_->numberOfItems();
        item->setAction([this, index](Object*) { choose(index); });
        menu_->addItem(std::move(item));
    }
    willChangeValueForKey("selectedIndex");
    selected_.reset();
    didChangeValueForKey("selectedIndex");
    if (const Value pending = pendingSelection_; !pending.isNull())
        setProperty(pending.isString() ? "selectedValue" : "selectedIndex", pending);
    else if (kept) selectItemWithTitle(*kept);
    setNeedsDisplay();
}

std::vector<std::string> PopUpButton::itemTitles() const {
    platform::assertMainThread();
    std::vector<std::string> titles;
    for (const auto& item : menu_->items()) titles.push_back(item->title());
    return titles;
}

void PopUpButton::selectItemAtIndex(std::optional<size_t> index) {
    platform::assertMainThread();
    if (index && *index >= menu_->numberOfItems()) index.reset();
    if (index == selected_) return;
    willChangeValueForKey("selectedIndex");
    selected_ = index;
    didChangeValueForKey("selectedIndex");
    for (size_t i = 0; i < menu_->numberOfItems(); ++i)
        menu_->items()[i]->setState(selected_ == i ? MenuItem::On : MenuItem::Off);
    setNeedsDisplay();
}

bool PopUpButton::selectItemWithTitle(std::string_view title) {
    platform::assertMainThread();
    const auto& items = menu_->items();
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->title() == title; });
    selectItemAtIndex(it == items.end() ? std::nullopt : std::optional<size_t>(it - items.begin()));
    return it != items.end();
}

std::optional<std::string> PopUpButton::titleOfSelectedItem() const {
    platform::assertMainThread();
    if (!selected_) return std::nullopt;
    return menu_->items()[*selected_]->title();
}

void PopUpButton::click() {
    if (menu_->numberOfItems() == 0) return;
    const Rect onScreen = convertRectToScreen(bounds());
    menu_->popUp(Point{onScreen.minX(), onScreen.maxY()});
}

void PopUpButton::choose(size_t index) {
    if (index >= menu_->numberOfItems() || selected_ == index) return;
    auto keep = shared_from_this();
    selectItemAtIndex(index);
    pendingSelection_ = Value();
    if (Binding* bound = binding("selectedValue")) bound->setValue(*titleOfSelectedItem());
    if (Binding* bound = binding("selectedIndex")) bound->setValue(static_cast<int64_t>(index));
    sendAction();
}

void PopUpButton::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    const Rect b = bounds();
    cell().drawBezelWithFrame(g, b, *this);
    const std::optional<std::string> title = titleOfSelectedItem();
    const TextAttributes attributes = cell().titleAttributes();
    if (title) {
        const Size size = Graphics::sizeOfString(*title, attributes.font);
        g.saveGraphicsState();
        g.clipToRect(Rect(b.minX() + 8, b.minY(), std::max(0.0, b.width() - 8 - kArrowWidth), b.height()));
        g.drawString(*title, Point{b.minX() + 9, std::round(b.midY() - size.height / 2)}, attributes.font,
                     attributes.color);
        g.restoreGraphicsState();
    }
    // Two small arrows, up and down, at the right end.
    const double cx = b.maxX() - kArrowWidth / 2 - 1;
    const double cy = b.midY();
    g.saveGraphicsState();
    g.setFillColor(isEnabled() ? Color::white(0.25) : Color::white(0.6));
    BezierPath up;
    up.moveTo(Point{cx - 3.5, cy + 1.5});
    up.lineTo(Point{cx + 3.5, cy + 1.5});
    up.lineTo(Point{cx, cy + 5.5});
    up.close();
    BezierPath down;
    down.moveTo(Point{cx - 3.5, cy - 1.5});
    down.lineTo(Point{cx + 3.5, cy - 1.5});
    down.lineTo(Point{cx, cy - 5.5});
    down.close();
    if (isFlipped()) std::swap(up, down);
    g.fill(up);
    g.fill(down);
    g.restoreGraphicsState();
}

Value PopUpButton::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "selectedIndex") return selected_ ? Value(static_cast<int64_t>(*selected_)) : Value();
    if (key == "selectedValue") return titleOfSelectedItem() ? Value(*titleOfSelectedItem()) : Value();
    if (key == "items" || key == "content") {
        Array titles;
        for (const std::string& title : itemTitles()) titles.push_back(title);
        return titles;
    }
    return Button::property(key);
}

bool PopUpButton::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "items" || key == "content") {
        std::optional<std::vector<std::string>> titles = titlesOf(value);
        if (!titles) return false;
        setItemTitles(*titles);
        return true;
    }
    if (key == "selectedValue") {
        if (!value.isNull() && !value.isString()) return false;
        const bool found = value.isString() && selectItemWithTitle(*value.asString());
        if (!found) selectItemAtIndex(std::nullopt);
        pendingSelection_ = found ? Value() : value;
        return true;
    }
    if (key == "selectedIndex") {
        if (!value.isNull() && !value.isNumber()) return false;
        const std::optional<int64_t> index = value.isNull() ? std::optional<int64_t>(0) : value.integerValue();
        const bool inRange = index && *index >= 0 && static_cast<size_t>(*index) < menu_->numberOfItems();
        selectItemAtIndex(inRange ? std::optional<size_t>(*index) : std::nullopt);
        pendingSelection_ = inRange ? Value() : Value(index.value_or(0));
        return true;
    }
    return Button::setProperty(key, value);
}

}  // namespace platform
