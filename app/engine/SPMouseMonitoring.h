#pragma once

class SPMouseMonitoringDelegate;
class VXPoint;

// Move detection and the dwell timer, as the dwell machine drives them (the mouse tap).
class SPMouseMonitoring {
public:
    virtual ~SPMouseMonitoring() = default;
    virtual void startDwellDetect() = 0;
    virtual void stopDwellDetect() = 0;
    // Arms move detection around a flipped point.
    virtual void startMoveDetectWithLocation(const VXPoint& location) = 0;
    // Arms move detection around the pointer's current location.
    virtual void startMoveDetect() = 0;
    virtual void stopMoveDetect() = 0;

    virtual SPMouseMonitoringDelegate* delegate() const = 0;
    virtual void setDelegate(SPMouseMonitoringDelegate* delegate) = 0;

    virtual double dwellTime() const = 0;
    virtual void setDwellTime(double seconds) = 0;
    virtual double dwellRadius() const = 0;
    virtual void setDwellRadius(double points) = 0;
    virtual double moveRadius() const = 0;
    virtual void setMoveRadius(double points) = 0;
};
