#pragma once

#include <functional>

// A two-state button as a selection binds to it (a clicks-panel button): it shows a state and
// reports the state the user gives it.
class SPBindableButton {
public:
    virtual ~SPBindableButton() = default;
    virtual void setState(bool on) = 0;
    // Called with the new state whenever the user presses the button.
    virtual void setStateAction(std::function<void(bool on)> action) = 0;
};
