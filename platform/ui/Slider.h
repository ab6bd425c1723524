#pragma once

#include "platform/ui/Control.h"

namespace platform {

// A horizontal slider: a track between a minimum and a maximum value with a round knob, and
// optional tick marks below it (a slider limited to its tick marks snaps to the nearest one).
// A press moves the knob to the pointer and a drag follows it; the release writes the new value
// to a bound "value" (once, and only when it changed) and sends the action.
//
// Interface files and bindings: "minValue", "maxValue", "value" (a number; a missing setting
// leaves the knob where it is), "numberOfTickMarks", "allowsTickMarkValuesOnly" and the
// control's own names. Main thread only.
class Slider : public Control {
public:
    static constexpr double kKnobDiameter = 16;

    explicit Slider(Rect frame = {});

    double minValue() const { return min_; }
    void setMinValue(double value);
    double maxValue() const { return max_; }
    void setMaxValue(double value);
    double doubleValue() const { return value_; }
    // Clamped to the range (snapped to a tick when the slider keeps to them); NaN is ignored.
    void setDoubleValue(double value);
    int numberOfTickMarks() const { return ticks_; }
    void setNumberOfTickMarks(int count);
    bool allowsTickMarkValuesOnly() const { return ticksOnly_; }
    void setAllowsTickMarkValuesOnly(bool only);
    // The value of a tick mark (0 is the minimum's).
    double tickMarkValueAtIndex(int index) const;

    // As the user sets it: the value changes, a changed value is written to the binding, and the
    // action is sent.
    void setDoubleValueFromUser(double value);
    // The value the knob would take with the pointer at x (in the slider's coordinates).
    double valueForX(double x) const;
    double xForValue(double value) const;

    Value objectValue() const override { return value_; }
    void setObjectValue(const Value& value) override;

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

private:
    double constrained(double value) const;
    double trackY() const;

    double min_ = 0;
    double max_ = 1;
    double value_ = 0;
    int ticks_ = 0;
    bool ticksOnly_ = false;
    double valueAtPress_ = 0;
    bool tracking_ = false;
};

}  // namespace platform
