// The tap-to-click road through the whole engine: the pointer comes to rest, the dwell timer
// fires, the click machine judges the click (a hit test on a fast application) and the clicker
// posts the press. Each iteration is one road; the counter "road_vs_dwell" is the time on the
// session's clock from the rest to the press, against the dwell time (1.0 is no delay at all).
#include "VXKit/VXSyntheticEvents.h"
#include "VXKit/VXUIElementHelper.h"
#include "VXKit/VXUniversalAccessHelper.h"
#include "app/engine/SPClickQueue.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPMouseTap.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimUser.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TapToClickRoad(benchmark::State& state) {
    platform::sim::Session session;
    session.setAccessibilityTrusted(true);
    auto& editor = session.workspace().launch("com.example.editor", "Editor");
    session.workspace().activate(editor.pid());
    SPDefaultSettings::registerDefaults();
    SPResetTouchTracking();
    platform::UserDefaults::standard().setBool("SP2HasRunTutorial", true);
    platform::UserDefaults::standard().setBool("AutoClickOn", true);
    VXUniversalAccessHelper::sharedInstance().refreshState();
    SPEngine& engine = SPEngine::sharedInstance();
    engine.start();
    platform::sim::SimUser& user = session.user();
    platform::RunLoop& main = platform::RunLoop::main();
    double roads = 0, sum = 0;
    double x = 200;
    for (auto _ : state) {
        x = x > 900 ? 200 : x + 40;
        user.moveAlong({{x - 40, 300}, {x, 300}}, 400);
        const platform::TimePoint rested = session.clock().now();
        const size_t before = session.events().receivedBy(editor.pid()).size();
        for (;;) {
            main.runOnce(platform::RunLoopMode::Default, session.clock().now() + 0.01);
            const auto received = session.events().receivedBy(editor.pid());
            bool pressed = false;
            for (size_t i = before; i < received.size(); ++i)
                pressed |= received[i]->type() == platform::kEventLeftMouseDown;
            if (pressed) break;
        }
        sum += (session.clock().now() - rested) / engine.tap().dwellTime();
        roads += 1;
        state.PauseTiming();
        user.rest(0.3);
        state.ResumeTiming();
    }
    state.counters["road_vs_dwell"] = roads > 0 ? sum / roads : 0;
    SPEngine::destroySharedInstance();
    VXUIElementHelper::stopSharedInstance();
}

}  // namespace

BENCHMARK(BM_TapToClickRoad)->Iterations(50);
