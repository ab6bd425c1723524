#include "platform/ui/Control.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Window.h"

#include <climits>

namespace platform {

namespace {

// A bound setting that is missing (null) reads as off, as a bound number does.
std::optional<int64_t> numberOf(const Value& value) {
    if (value.isNull()) return 0;
    if (!value.isNumber()) return std::nullopt;
    return value.integerValue();
}

}  // namespace

Control::Control(std::unique_ptr<Cell> cell, Rect frame) : View(frame), cell_(std::move(cell)) {
    if (!cell_) cell_ = std::make_unique<Cell>();
}

Control::~Control() = default;

void Control::setEnabled(bool enabled) {
    platform::assertMainThread();
    willChangeValueForKey("enabled");
    cell_->setEnabled(enabled);
    if (!enabled && tracking_) {
        tracking_ = false;
        cell_->setHighlighted(false);
    }
    didChangeValueForKey("enabled");
    setNeedsDisplay();
}

Value Control::objectValue() const { return cell_->state(); }

void Control::setObjectValue(const Value& value) {
    platform::assertMainThread();
    const std::optional<int64_t> number = numberOf(value);
    if (!number) return;
    willChangeValueForKey("value");
    cell_->setState(static_cast<int>(std::clamp<int64_t>(*number, INT_MIN, INT_MAX)));
    didChangeValueForKey("value");
    setNeedsDisplay();
}

bool Control::setAction(Action action) {
    platform::assertMainThread();
    action_ = std::move(action);
    return true;
}

bool Control::sendAction() {
    platform::assertMainThread();
    if (!action_) return false;
    Action action = action_;  // the action may replace or drop the control's
    action(this);
    return true;
}

void Control::performClick() {
    platform::assertMainThread();
    if (!isEnabled()) return;
    auto keep = shared_from_this();  // the action may remove the control
    setHighlighted(true);
    if (Window* w = window()) w->display();
    click();
    setHighlighted(false);
}

void Control::click() {
    const int next = cell_->nextState();
    if (next != cell_->state()) {
        setObjectValue(next);
        writeBoundValue();
    }
    sendAction();
}

void Control::writeBoundValue() {
    Binding* bound = binding("value");
    if (!bound) return;
    bound->setValue(boundValueOfState(cell_->state(), bound->value()));
}

Value Control::boundValueOfState(int state, const Value& current) const {
    // A boolean setting stays boolean.
    return current.isBoolean() ? Value(state != 0) : Value(state);
}

void Control::setHighlighted(bool highlighted) {
    if (cell_->isHighlighted() == highlighted) return;
    cell_->setHighlighted(highlighted);
    setNeedsDisplay();
}

bool Control::isInside(const Event& event) const { return bounds().contains(locationOfEvent(event)); }

void Control::drawRect(Graphics& g, const Rect&) { cell_->drawWithFrame(g, bounds(), *this); }

void Control::mouseDown(const Event& event) {
    platform::assertMainThread();
    if (!isEnabled()) return;
    tracking_ = true;
    setHighlighted(isInside(event));
}

void Control::mouseDragged(const Event& event) {
    platform::assertMainThread();
    if (tracking_) setHighlighted(isInside(event));
}

void Control::mouseUp(const Event& event) {
    platform::assertMainThread();
    if (!tracking_) return;
    tracking_ = false;
    auto keep = shared_from_this();
    const bool inside = isInside(event);
    setHighlighted(false);
    if (inside && isEnabled()) click();
}

Value Control::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "enabled") return isEnabled();
    if (key == "hidden") return isHidden();
    if (key == "tag") return tag_;
    if (key == "value") return objectValue();
    return View::property(key);
}

bool Control::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "enabled" || key == "hidden") {
        const std::optional<int64_t> number = numberOf(value);
        if (!number) return false;
        if (key == "enabled") setEnabled(*number != 0);
        else setHidden(*number != 0);
        return true;
    }
    if (key == "tag" || key == "value") {
        const std::optional<int64_t> number = numberOf(value);
        if (!number) return false;
        if (key == "tag") setTag(*number);
        else setObjectValue(*number);
        return true;
    }
    return View::setProperty(key, value);
}

}  // namespace platform
