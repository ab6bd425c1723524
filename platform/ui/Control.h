#pragma once

#include "platform/ui/Cell.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace platform {

// A view that the user operates: it draws through its cell, follows a press (highlighted while
// the button is held with the pointer inside; a release inside clicks, a release outside does
// nothing) and sends its action on a click. A click moves the cell to its next state, writes
// the new value to a bound "value" and then sends the action with the control as sender.
// A disabled control takes no clicks.
//
// Interface files and bindings reach it by name: "enabled", "hidden", "tag" and "value" (the
// cell's state). Bound to a missing setting, "enabled" and "value" read as off. "enabled" and
// "value" are observable. Main thread only.
class Control : public View {
public:
    explicit Control(std::unique_ptr<Cell> cell, Rect frame = {});
    ~Control() override;

    Cell& cell() const { return *cell_; }

    bool isEnabled() const { return cell_->isEnabled(); }
    virtual void setEnabled(bool enabled);
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    // The cell's state as a value (0 off, 1 on, -1 mixed).
    virtual Value objectValue() const;
    virtual void setObjectValue(const Value& value);

    const Action& action() const { return action_; }
    bool setAction(Action action) override;
    // Sends the action when there is one (it may replace or drop the control's); false without.
    bool sendAction();
    // A click as the user would make it: highlighted, clicked, unhighlighted. Nothing when
    // disabled.
    virtual void performClick();
    bool isTracking() const { return tracking_; }

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    bool mouseDownCanMoveWindow() const override { return false; }

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

protected:
    // The click itself: next state, bound value written, action sent.
    virtual void click();
    // What a click writes to a bound "value" for the cell's state: a boolean where the setting is
    // one, else the state as a number.
    virtual Value boundValueOfState(int state, const Value& current) const;
    void setHighlighted(bool highlighted);

private:
    bool isInside(const Event& event) const;
    void writeBoundValue();

    std::unique_ptr<Cell> cell_;
    int64_t tag_ = 0;
    Action action_;
    bool tracking_ = false;
};

}  // namespace platform
