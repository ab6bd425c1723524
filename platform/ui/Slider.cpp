#include "platform/ui/Slider.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kTrackHeight = 4;
constexpr double kTickLength = 4;
}  // namespace

Slider::Slider(Rect frame) : Control(std::make_unique<Cell>(), frame) {}

void Slider::setMinValue(double value) {
    platform::assertMainThread();
    if (std::isnan(value)) return;
    min_ = value;
    max_ = std::max(max_, min_);
    setDoubleValue(value_);
}

void Slider::setMaxValue(double value) {
    platform::assertMainThread();
    if (std::isnan(value)) return;
    max_ = value;
    min_ = std::min(min_, max_);
    setDoubleValue(value_);
}

void Slider::setNumberOfTickMarks(int count) {
    platform::assertMainThread();
    ticks_ = std::max(0, count);
    setNeedsDisplay();
}

void Slider::setAllowsTickMarkValuesOnly(bool only) {
    platform::assertMainThread();
    ticksOnly_ = only;
    setDoubleValue(value_);
}

double Slider::tickMarkValueAtIndex(int index) const {
    platform::assertMainThread();
    if (ticks_ < 2) return min_;
    return min_ + (max_ - min_) * index / (ticks_ - 1);
}

double Slider::constrained(double value) const {
    value = std::clamp(value, min_, max_);
    if (!ticksOnly_ || ticks_ < 2 || max_ == min_) return value;
    const double step = (max_ - min_) / (ticks_ - 1);
    return tickMarkValueAtIndex(static_cast<int>(std::lround((value - min_) / step)));
}

void Slider::setDoubleValue(double value) {
    platform::assertMainThread();
    if (std::isnan(value)) return;
    const double next = constrained(value);
    if (next == value_) return;
    willChangeValueForKey("value");
    value_ = next;
    didChangeValueForKey("value");
    setNeedsDisplay();
}

void Slider::setObjectValue(const Value& value) {
    platform::assertMainThread();
    if (std::optional<double> number = value.isNumber() ? value.doubleValue() : std::nullopt) setDoubleValue(*number);
}

void Slider::setDoubleValueFromUser(double value) {
    platform::assertMainThread();
    if (!isEnabled()) return;
    const double before = value_;
    setDoubleValue(value);
    if (value_ != before)
        if (Binding* bound = binding("value")) bound->setValue(value_);
    sendAction();
}

double Slider::valueForX(double x) const {
    platform::assertMainThread();
    const double left = kKnobDiameter / 2;
    const double width = std::max(1.0, bounds().width() - kKnobDiameter);
    return min_ + (max_ - min_) * std::clamp((x - left) / width, 0.0, 1.0);
}

double Slider::xForValue(double value) const {
    platform::assertMainThread();
    const double width = std::max(0.0, bounds().width() - kKnobDiameter);
    const double fraction = max_ > min_ ? (value - min_) / (max_ - min_) : 0;
    return kKnobDiameter / 2 + width * fraction;
}

double Slider::trackY() const {
    // With tick marks the track sits above them.
    return ticks_ > 0 ? bounds().height() - kKnobDiameter / 2 - 1 : bounds().midY();
}

void Slider::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    const Rect b = bounds();
    const double y = isFlipped() ? b.height() - trackY() : trackY();
    const double left = kKnobDiameter / 2;
    const double right = b.width() - kKnobDiameter / 2;
    const double knobX = xForValue(value_);
    // Disabled, every part is paler, as the label beside it is.
    const bool enabled = isEnabled();
    const Color accent{0.16, 0.45, 0.92, enabled ? 1.0 : 0.4};
    g.saveGraphicsState();
    g.setFillColor(Color::white(enabled ? 0.78 : 0.86));
    g.fill(BezierPath::roundedRect(Rect(left, y - kTrackHeight / 2, right - left, kTrackHeight), 2, 2));
    g.setFillColor(accent);
    g.fill(BezierPath::roundedRect(Rect(left, y - kTrackHeight / 2, knobX - left, kTrackHeight), 2, 2));
    if (ticks_ > 0) {
        g.setStrokeColor(Color::white(enabled ? 0.5 : 0.75));
        g.setLineWidth(1);
        const double tickTop = y - kKnobDiameter / 2 - 1;
        for (int i = 0; i < ticks_; ++i) {
            const double x = std::round(xForValue(tickMarkValueAtIndex(i))) + 0.5;
            const double from = isFlipped() ? b.height() - tickTop : tickTop;
            const double to = isFlipped() ? from + kTickLength : from - kTickLength;
            g.strokeLine(Point{x, from}, Point{x, to});
        }
    }
    const Rect knob(knobX - kKnobDiameter / 2, y - kKnobDiameter / 2, kKnobDiameter, kKnobDiameter);
    g.setShadow(Shadow{Size{0, -1}, 2, Color::black().withAlpha(enabled ? 0.3 : 0.1)});
    g.setFillColor(Color::white(tracking_ ? 0.9 : enabled ? 1 : 0.97));
    g.fill(BezierPath::ovalInRect(knob));
    g.setShadow(std::nullopt);
    g.setStrokeColor(Color::white(enabled ? 0.6 : 0.8));
    g.stroke(BezierPath::ovalInRect(knob.insetBy(0.5, 0.5)));
    g.restoreGraphicsState();
}

void Slider::mouseDown(const Event& event) {
    platform::assertMainThread();
    if (!isEnabled()) return;
    tracking_ = true;
    valueAtPress_ = value_;
    setDoubleValue(valueForX(locationOfEvent(event).x));
    setNeedsDisplay();
}

void Slider::mouseDragged(const Event& event) {
    platform::assertMainThread();
    if (tracking_) setDoubleValue(valueForX(locationOfEvent(event).x));
}

void Slider::mouseUp(const Event& event) {
    platform::assertMainThread();
    if (!tracking_) return;
    tracking_ = false;
    auto keep = shared_from_this();
    setDoubleValue(valueForX(locationOfEvent(event).x));
    if (value_ != valueAtPress_)
        if (Binding* bound = binding("value")) bound->setValue(value_);
    setNeedsDisplay();
    sendAction();
}

Value Slider::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "minValue") return min_;
    if (key == "maxValue") return max_;
    if (key == "numberOfTickMarks") return ticks_;
    if (key == "allowsTickMarkValuesOnly") return ticksOnly_;
    return Control::property(key);
}

bool Slider::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "value") {
        if (!value.isNull() && !value.isNumber()) return false;
        setObjectValue(value);
        return true;
    }
    const std::optional<double> number = value.isNumber() ? value.doubleValue() : std::nullopt;
    if (key == "minValue" || key == "maxValue" || key == "numberOfTickMarks") {
        if (!number) return false;
        if (key == "minValue") setMinValue(*number);
        else if (key == "maxValue") setMaxValue(*number);
        else setNumberOfTickMarks(static_cast<int>(std::clamp(*number, 0.0, 1000.0)));
        return true;
    }
    if (key == "allowsTickMarkValuesOnly") {
        if (!number) return false;
        setAllowsTickMarkValuesOnly(*number != 0);
        return true;
    }
    return Control::setProperty(key, value);
}

}  // namespace platform
