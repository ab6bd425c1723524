#pragma once

#include "app/engine/SPTriggerable.h"
#include "platform/foundation/Observable.h"

#include <cstdint>
#include <string>

class SPBindableButton;

// A named thing the user can select, with option bits (SPClickOptions for clicks, 0 for the
// rest). Its key "selected" is observable; subclasses say what being selected means and declare
// what "selected" depends on. The plain trigger toggles it; every other way does the same here.
// Written on the main thread only.
class SPSelection : public platform::Observable, public SPTriggerable {
public:
    explicit SPSelection(std::string name);

    const std::string& name() const { return name_; }
    uint64_t options() const { return options_; }
    void setOptions(uint64_t options) { setValueForKey("options", options_, options); }

    virtual bool isSelected() const = 0;
    virtual void setSelected(bool selected) = 0;
    void select() { setSelected(true); }

    void performTriggeredAction() override { setSelected(!isSelected()); }
    void performTriggeredActionFromKeyboard() override { performTriggeredAction(); }
    void performTriggeredActionFromPopupWithLocation(platform::Point) override { performTriggeredAction(); }
    void perform() override { performTriggeredAction(); }

    // Binds the button's state to "selected" both ways: the button shows the state from now on
    // and the user's presses set it. The binding lasts as long as the returned token, which the
    // button's owner keeps no longer than the button; the selection outlives the button.
    [[nodiscard]] platform::Observation bindToButton(SPBindableButton& button);

    virtual std::string description() const { return name_; }

private:
    const std::string name_;
    uint64_t options_ = 0;
};
