#pragma once

#include "app/engine/SPActivation.h"
#include "app/engine/SPMouseMonitoring.h"

// A stand-in for the mouse tap as the dwell machine drives it: every start, stop and detection
// call is reported to note() by name ("tap.start", "startDwellDetect", …); the properties hold
// fixed values.
class NotingMouseMonitor : public SPActivation, public SPMouseMonitoring {
public:
    virtual void note(const char* action) = 0;

    void start() override { note("tap.start"); }
    void stop() override { note("tap.stop"); }
    bool isActive() const override { return false; }
    void setActive(bool) override {}
    void startDwellDetect() override { note("startDwellDetect"); }
    void stopDwellDetect() override { note("stopDwellDetect"); }
    void startMoveDetectWithLocation(const VXPoint&) override { note("startMoveDetectWithLocation"); }
    void startMoveDetect() override { note("startMoveDetect"); }
    void stopMoveDetect() override { note("stopMoveDetect"); }
    SPMouseMonitoringDelegate* delegate() const override { return nullptr; }
    void setDelegate(SPMouseMonitoringDelegate*) override {}
    double dwellTime() const override { return 0.6; }
    void setDwellTime(double) override {}
    double dwellRadius() const override { return 2; }
    void setDwellRadius(double) override {}
    double moveRadius() const override { return 9; }
    void setMoveRadius(double) override {}
};
