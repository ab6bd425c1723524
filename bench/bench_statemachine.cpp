// The dwell machine's event dispatch (a move report into DwellDetect and the dwell back to
// MoveDetect) against calling the same collaborators directly, in the same run.
#include "app/engine/SPDwellMachine.h"

#include <benchmark/benchmark.h>

namespace {

struct CountingTap : SPActivation, SPMouseMonitoring {
    long calls = 0;
    void start() override { ++calls; }
    void stop() override { ++calls; }
    bool isActive() const override { return true; }
    void setActive(bool) override {}
    void startDwellDetect() override { ++calls; }
    void stopDwellDetect() override { ++calls; }
    void startMoveDetectWithLocation(const VXPoint&) override {}
    void startMoveDetect() override { ++calls; }
    void stopMoveDetect() override { ++calls; }
    SPMouseMonitoringDelegate* delegate() const override { return nullptr; }
    void setDelegate(SPMouseMonitoringDelegate*) override {}
    double dwellTime() const override { return 0.6; }
    void setDwellTime(double) override {}
    double dwellRadius() const override { return 2; }
    void setDwellRadius(double) override {}
    double moveRadius() const override { return 9; }
    void setMoveRadius(double) override {}
};

struct CountingClicks : SPClickControl {
    long clicks = 0;
    void performNextAction() override { ++clicks; }
    void reallyPerformNextAction() override { ++clicks; }
};

void BM_DirectCalls(benchmark::State& state) {
    CountingTap tap;
    CountingClicks clicks;
    SPMouseMonitoring* monitor = &tap;
    SPClickControl* controller = &clicks;
    for (auto _ : state) {
        monitor->startDwellDetect();
        controller->performNextAction();
        monitor->startMoveDetect();
        benchmark::DoNotOptimize(tap.calls);
    }
}
BENCHMARK(BM_DirectCalls);

void BM_DwellMachineMoveAndDwell(benchmark::State& state) {
    CountingTap tap;
    CountingClicks clicks;
    SPDwellMachine dwell(&tap, &tap, &clicks);
    dwell.start();
    for (auto _ : state) {
        dwell.mouseDidMove();
        dwell.mouseDidDwell();
        benchmark::DoNotOptimize(clicks.clicks);
    }
}
BENCHMARK(BM_DwellMachineMoveAndDwell);

void BM_DwellMachineIgnoredEvent(benchmark::State& state) {
    CountingTap tap;
    CountingClicks clicks;
    SPDwellMachine dwell(&tap, &tap, &clicks);
    dwell.start();
    for (auto _ : state) dwell.mouseDidDwell();  // not known in MoveDetect
}
BENCHMARK(BM_DwellMachineIgnoredEvent);

}  // namespace
