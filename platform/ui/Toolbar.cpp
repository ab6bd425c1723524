#include "platform/ui/Toolbar.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kMargin = 8;
}

Toolbar::Toolbar(std::string identifier) : View(Rect(0, 0, 0, kHeight)), identifier_(std::move(identifier)) {
    setAutoresizingMask(widthSizable);
}

void Toolbar::setDisplayMode(DisplayMode mode) {
    platform::assertMainThread();
    displayMode_ = mode;
    for (const auto& item : items_) {
        ButtonCell::ImagePosition position = mode == DisplayMode::iconOnly    ? ButtonCell::ImagePosition::imageOnly
                                             : mode == DisplayMode::labelOnly ? ButtonCell::ImagePosition::noImage
                                                                              : ButtonCell::ImagePosition::imageAbove;
        item->view()->setImagePosition(position);
    }
}

void Toolbar::setVisible(bool visible) {
    platform::assertMainThread();
    setHidden(!visible);
    if (superview()) superview()->setNeedsDisplay();
}

void Toolbar::insertItemWithItemIdentifier(const std::string& identifier, size_t index) {
    platform::assertMainThread();
    std::shared_ptr<ToolbarItem> item;
    if (identifier == kFlexibleSpaceItemIdentifier) {
        item = std::make_shared<ToolbarItem>(identifier);
        item->view()->setHidden(true);
    } else if (delegate_) {
        item = delegate_->itemForItemIdentifier(*this, identifier, true);
    }
    if (!item) return;
    ToolbarItem* raw = item.get();
    item->view()->setAction([this, raw](Object*) { itemClicked(*raw); });
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    addSubview(item->view());
    setDisplayMode(displayMode_);
    layoutItems();
}

std::shared_ptr<ToolbarItem> Toolbar::itemWithIdentifier(const std::string& identifier) const {
    platform::assertMainThread();
    for (const auto& item : items_)
        if (item->itemIdentifier() == identifier) return item;
    return nullptr;
}

bool Toolbar::isSelectable(const std::string& identifier) {
    if (!delegate_) return false;
    std::vector<std::string> selectable = delegate_->selectableItemIdentifiers(*this);
    return std::find(selectable.begin(), selectable.end(), identifier) != selectable.end();
}

void Toolbar::setSelectedItemIdentifier(const std::string& identifier) {
    platform::assertMainThread();
    if (!isSelectable(identifier)) return;
    selected_ = identifier;
    setNeedsDisplay();
    for (const auto& item : items_) item->view()->setState(item->itemIdentifier() == identifier ? 1 : 0);
}

void Toolbar::itemClicked(ToolbarItem& item) {
    if (isSelectable(item.itemIdentifier())) setSelectedItemIdentifier(item.itemIdentifier());
    else item.view()->setState(0);
    if (item.action()) item.action()(&item);
}

void Toolbar::layoutItems() {
    double fixed = 0;
    size_t flexible = 0;
    for (const auto& item : items_) {
        fixed += item->width();
        if (item->isFlexibleSpace()) ++flexible;
    }
    const double room = std::max(0.0, bounds().width() - 2 * kMargin - fixed);
    double x = kMargin;
    for (const auto& item : items_) {
        const double width = item->isFlexibleSpace() ? room / static_cast<double>(flexible) : item->width();
        item->view()->setFrame(Rect(x, 2, width, kHeight - 4));
        x += width;
    }
    setNeedsDisplay();
}

void Toolbar::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    g.setFillColor(Color::white(0.86));
    g.fillRect(bounds());
    g.setStrokeColor(Color::white(0.66));
    g.setLineWidth(1);
    g.strokeLine(Point{0, 0.5}, Point{bounds().width(), 0.5});
    // The selected item stands on a darker tile.
    if (std::shared_ptr<ToolbarItem> selected = selected_ ? itemWithIdentifier(*selected_) : nullptr) {
        g.setFillColor(Color::black().withAlpha(0.09));
        g.fill(BezierPath::roundedRect(selected->view()->frame().insetBy(1, 0), 6, 6));
    }
}

}  // namespace platform
