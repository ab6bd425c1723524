#include "platform/ui/StatusItem.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StatusItemHost.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

bool isMouseDown(EventType type) {
    return type == kEventLeftMouseDown || type == kEventRightMouseDown || type == kEventOtherMouseDown;
}

bool isMouseUp(EventType type) {
    return type == kEventLeftMouseUp || type == kEventRightMouseUp || type == kEventOtherMouseUp;
}

}  // namespace

StatusItem::StatusItem(StatusBar& bar, double length, bool hasButton)
    : bar_(bar),
      length_(length),
      button_(hasButton ? std::make_unique<StatusBarButton>() : nullptr),
      window_(std::make_unique<Window>()) {
    updateEffectiveLength();
    if (button_) button_->setLookObserver([this] { needsDisplay(); });
}

void StatusItem::needsDisplay() {
    if (!isInStatusBar()) return;
    if (StatusItemHost* host = StatusItemHost::sharedIfAny()) host->itemNeedsDisplay(*this);
}

StatusItem::~StatusItem() = default;

void StatusItem::setLength(double length) {
    length_ = length;
    updateEffectiveLength();
    bar_.layoutItems();
}

void StatusItem::updateEffectiveLength() {
    double effective = length_;
    if (length_ == kSquareLength) {
        effective = StatusBar::kThickness;
    } else if (length_ < 0 || !(length_ == length_)) {
        const std::optional<Image> shown = image();
        effective = shown ? shown->size().width + 8 : 0;
    }
    effectiveLength_.store(effective);
}

std::optional<Image> StatusItem::image() const { return button_ ? button_->image() : image_; }

void StatusItem::setImage(std::optional<Image> image) {
    if (button_) button_->setImage(std::move(image));
    else image_ = std::move(image);
    updateEffectiveLength();
    bar_.layoutItems();
}

bool StatusItem::isHighlighted() const { return showingMenu_ || (button_ && button_->isHighlighted()); }

void StatusItem::setView(std::shared_ptr<StatusItemView> view) {
    view_ = std::move(view);
    needsDisplay();
}

int StatusItem::addTrackingArea(TrackingArea area) {
    const int number = nextArea_++;
    areas_[number] = Area{std::move(area)};
    return number;
}

void StatusItem::removeTrackingArea(int number) { areas_.erase(number); }
void StatusItem::removeAllTrackingAreas() { areas_.clear(); }

void StatusItem::popUpMenu(Menu& menu) {
    const auto keep = shared_from_this();
    const Rect at = frame();
    showingMenu_ = true;
    needsDisplay();
    struct Closing {
        StatusItem& item;
        ~Closing() {
            item.showingMenu_ = false;
            item.needsDisplay();
        }
    } closing{*this};
    menu.popUp(Point{at.minX(), at.minY()});
}

Rect StatusItem::frame() const { return bar_.frameOfItem(*this); }

void StatusItem::leaveBar() {
    inBar_.store(false);
    // The item's window goes away with its tracking areas: no exit is reported.
    areas_.clear();
    if (button_) button_->highlight(false);
    if (StatusItemHost* host = StatusItemHost::sharedIfAny()) host->itemDidLeave(*this);
}

void StatusItem::handleMouseEvent(const EventRef& event) {
    const EventType type = event->type();
    if (view_ && !button_) {
        if (type == kEventLeftMouseDown) view_->mouseDown(*event);
        else if (type == kEventRightMouseDown) view_->rightMouseDown(*event);
        return;
    }
    if (!button_) return;
    if (isMouseDown(type) && highlightMode_) button_->highlight(true);
    if (button_->actionMask() & eventMaskBit(type)) button_->performAction();
    if (isMouseUp(type)) button_->highlight(false);
}

void StatusItem::updateWindowFrame() {
    if (!isInStatusBar()) return;
    window_->setFrame(frame());
    needsDisplay();
}

void StatusItem::trackPointer(std::optional<Point> pointInItem) {
    // Callbacks may add or remove areas, or remove the item: walk the numbers, look each up.
    std::vector<int> numbers;
    for (const auto& [number, area] : areas_) numbers.push_back(number);
    for (int number : numbers) {
        auto it = areas_.find(number);
        if (it == areas_.end()) continue;
        const bool inside = pointInItem && it->second.area.rect.contains(*pointInItem);
        if (inside == it->second.inside) continue;
        it->second.inside = inside;
        const auto callback = inside ? it->second.area.entered : it->second.area.exited;
        if (callback) callback();
    }
}

void StatusItem::draw(Graphics& g) const {
    const Rect bounds(0, 0, effectiveLength(), StatusBar::kThickness);
    if (isHighlighted()) {
        g.setFillColor(Color{0.2, 0.4, 0.85, 1});
        g.fillRect(bounds);
    }
    if (view_ && !button_) {
        view_->drawRect(g, bounds);
        view_->setNeedsDisplay(false);
        return;
    }
    const std::optional<Image> shown = image();
    if (!shown) return;
    Image picture = *shown;
    if (button_ && button_->imageIsTemplate())
        picture = picture.recolored(isHighlighted() ? Color::white(1) : Color::black());
    const Size size = picture.size();
    const Rect at(std::round(bounds.midX() - size.width / 2), std::round(bounds.midY() - size.height / 2), size.width,
                  size.height);
    g.drawImage(picture, at, button_ && button_->appearsDisabled() ? 0.5 : 1.0);
}

}  // namespace platform
