#pragma once

// Something the dwell machine starts and stops: the mouse tap, which creates and removes its
// event tap.
class SPActivation {
public:
    virtual ~SPActivation() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;
};
