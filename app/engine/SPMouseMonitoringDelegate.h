#pragma once

// The receiver of the mouse tap's reports; each message is the dwell machine's event of the
// same name.
class SPMouseMonitoringDelegate {
public:
    virtual ~SPMouseMonitoringDelegate() = default;
    virtual void mouseDidMove() = 0;
    virtual void mouseButtonWasPressed() = 0;
    virtual void mouseButtonWasReleased() = 0;
    virtual void mouseDidDwell() = 0;
    virtual void mouseDidDwellIgnore() = 0;
};
