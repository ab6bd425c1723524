#pragma once

// What the click model reads of the mouse tap.
class SPMouseTapState {
public:
    virtual ~SPMouseTapState() = default;
    // How long the pointer has rested: the dwell time less what is left on the running dwell
    // timer, the full dwell time when no timer runs. Seconds.
    virtual double dwelledTime() const = 0;
};
