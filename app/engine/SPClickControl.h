#pragma once

// What the dwell machine asks of the click machine.
class SPClickControl {
public:
    virtual ~SPClickControl() = default;
    // Performs the selected click for a dwell.
    virtual void performNextAction() = 0;
    // Performs the selected click at once.
    virtual void reallyPerformNextAction() = 0;
};
