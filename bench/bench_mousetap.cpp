// The mouse tap's callback on a moved event, against a callback that only passes the event on.
// Both are called the way the event tap calls them, in the same run; compare the two times.
#include "app/engine/SPMouseTap.h"
#include "platform/events/EventTap.h"
#include "platform/sim/Session.h"

#include <benchmark/benchmark.h>

namespace {

struct Moves {
    platform::sim::Session session;
    platform::EventRef event = platform::Event::make(nullptr);
    double x = 0;

    Moves() {
        event->setType(platform::kEventMouseMoved);
        session.setAccessibilityTrusted(true);
    }
    // A user's move along a line, far enough each time to push the dwell back.
    const platform::EventRef& next() {
        x += 3;
        if (x > 1000) x = 0;
        event->setLocation({x, 400});
        return event;
    }
};

void runCallback(benchmark::State& state, const platform::EventTapCallback& callback, Moves& moves) {
    for (auto _ : state) {
        platform::EventRef result = callback({}, platform::kEventMouseMoved, moves.next());
        benchmark::DoNotOptimize(result);
    }
}

void BM_PassThroughCallback(benchmark::State& state) {
    Moves moves;
    const platform::EventTapCallback passThrough = [](platform::EventTapProxy, platform::EventType,
                                                      const platform::EventRef& event) { return event; };
    runCallback(state, passThrough, moves);
}

void BM_MouseTapCallbackOnMove(benchmark::State& state) {
    Moves moves;
    SPMouseTap tap(nullptr);
    tap.start();
    tap.startMoveDetectWithLocation(VXPoint(-10000, -10000));
    tap.stopMoveDetect();
    tap.startDwellDetect();
    const platform::EventTapCallback callback = [&tap](platform::EventTapProxy proxy, platform::EventType type,
                                                       const platform::EventRef& event) {
        return tap.handleEvent(proxy, type, event);
    };
    runCallback(state, callback, moves);
    tap.stop();
}

}  // namespace

BENCHMARK(BM_PassThroughCallback);
BENCHMARK(BM_MouseTapCallbackOnMove);
