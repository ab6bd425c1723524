// The dwell machine's event dispatch (a move report into DwellDetect and the dwell back to
// MoveDetect) against calling the same collaborators directly, in the same run.
#include "app/engine/SPDwellMachine.h"
#include "tests/engine/NotingMouseMonitor.h"

#include <benchmark/benchmark.h>

namespace {

struct CountingTap : NotingMouseMonitor {
    long calls = 0;
    void note(const char*) override { ++calls; }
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
