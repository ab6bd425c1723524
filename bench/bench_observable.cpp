#include "platform/foundation/Observable.h"

#include <benchmark/benchmark.h>

namespace {

class Counter : public platform::Observable {
public:
    void setPlain(int value) { plain_ = value; }
    void setAnnounced(int value) { setValueForKey("value", announced_, value); }
    int sum() const { return plain_ + announced_; }

private:
    int plain_ = 0;
    int announced_ = 0;
};

// Baseline: an assignment nobody could observe.
void plainAssignment(benchmark::State& state) {
    Counter counter;
    int n = 0;
    for (auto _ : state) {
        counter.setPlain(++n);
        benchmark::DoNotOptimize(counter.sum());
    }
}

void setterWithNoObserver(benchmark::State& state) {
    Counter counter;
    int n = 0;
    for (auto _ : state) {
        counter.setAnnounced(++n);
        benchmark::DoNotOptimize(counter.sum());
    }
}

// The key itself is unobserved, but the object has observers of other keys.
void setterWithOtherKeysObserved(benchmark::State& state) {
    Counter counter;
    platform::Observation other = counter.observe("other", [](const platform::Change&) {});
    int n = 0;
    for (auto _ : state) {
        counter.setAnnounced(++n);
        benchmark::DoNotOptimize(counter.sum());
    }
}

void setterWithOneObserver(benchmark::State& state) {
    Counter counter;
    int heard = 0;
    platform::Observation observation = counter.observe("value", [&](const platform::Change&) { ++heard; });
    int n = 0;
    for (auto _ : state) {
        counter.setAnnounced(++n);
        benchmark::DoNotOptimize(heard);
    }
}

}  // namespace

BENCHMARK(plainAssignment);
BENCHMARK(setterWithNoObserver);
BENCHMARK(setterWithOtherKeysObserved);
BENCHMARK(setterWithOneObserver);
