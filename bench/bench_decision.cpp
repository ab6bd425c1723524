// Judging one click as a dwell asks for it: the snapshot of the interface under the pointer (the
// hit test and the reads after it) and the decision's two questions (a special click? may it
// click?), over a button in a window of N buttons, against the hit test alone in the same run.
//   beyond_hit_test_us   the main thread's CPU time for a judging less that for a hit test alone,
//                        per click (CPU time of the thread, so that a loaded machine's waits for
//                        the hit-test worker do not count)
//   vs_hit_test          the same two CPU times as a ratio
//   ax_messages          accessibility messages one judging sends beyond the hit test (a count,
//                        the same on every machine)
#include "VXKit/foundation/VXUIElementHelper.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPClickIntelligence.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPTouchTracking.h"
#include "bench/ButtonRows.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimAccessibility.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

namespace {

// A list application whose main window holds `buttons` buttons in rows of 100.
struct ListWorld {
    platform::sim::Session session;
    VXPoint target;

    explicit ListWorld(int buttons) {
        session.setAccessibilityTrusted(true);
        auto& app = session.accessibility().launch(std::string("com.example.list"), "List");
        session.workspace().activate(app.pid());
        addButtonRows(app, buttons);
        target = VXPoint(kFirstButton);
        SPDefaultSettings::registerDefaults();
        SPResetTouchTracking();
        platform::UserDefaults::standard().setBool("SP2HasRunTutorial", true);
        platform::UserDefaults::standard().setBool("AutoClickOn", true);
        VXUniversalAccessHelper::sharedInstance().refreshState();
        SPEngine::sharedInstance().start();
    }
    bool judge() {
        SPEngine& engine = SPEngine::sharedInstance();
        SPClickEvent::Ptr event = SPClickEvent::make(engine.selectedClick(), SPClickEventSource::Dwell, target, engine);
        SPClick* special = engine.intel().specialClickWithEvent(*event);
        return engine.intel().canClickWithEvent(*event) && !special;
    }
    bool hitTest() {
        return VXUIElementHelper::sharedInstance().elementAtUnflippedLocation(target.x(), target.y(), 0.1).kind ==
               VXHitTestOutcome::Kind::element;
    }
};

// The calling thread's CPU time.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double threadSecondsFor(benchmark::IterationCount n, const std::function<bool()>& round) {
    const double began = threadSeconds();
    for (benchmark::IterationCount i = 0; i < n; ++i) benchmark::DoNotOptimize(round());
    return threadSeconds() - began;
}

void BM_JudgeClick(benchmark::State& state) {
    ListWorld world(static_cast<int>(state.range(0)));
    world.session.accessibility().clearCalls();
    world.judge();
    const double messages = double(world.session.accessibility().calls().size()) - 1;  // less the hit test
    world.session.accessibility().clearCalls();

    const double began = threadSeconds();
    for (auto _ : state) benchmark::DoNotOptimize(world.judge());
    const double judging = threadSeconds() - began;
    const double hitTests = threadSecondsFor(state.iterations(), [&] { return world.hitTest(); });
    const double n = double(state.iterations());
    state.counters["beyond_hit_test_us"] = (judging - hitTests) / n * 1e6;
    state.counters["vs_hit_test"] = hitTests > 0 ? judging / hitTests : 0;
    state.counters["ax_messages"] = messages;
}

}  // namespace

BENCHMARK(BM_JudgeClick)->Arg(10)->Arg(10000)->ArgName("buttons")->Unit(benchmark::kMicrosecond);
