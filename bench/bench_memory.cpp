// Memory over a long run of the engine in a session, as the user meets it.
//
//   BM_MemoryAfterAnHourVsAMinute  the user moves the pointer and rests on it, so that the
//                                  engine clicks, over and over on the session's clock: the heap
//                                  in use (malloc's own figure, every arena) and the resident
//                                  size are read after a minute of this and again after an hour,
//                                  in the same run. "heap_hour_vs_minute" is their ratio (1.0 is
//                                  flat: an hour holds no more than a minute); "heap_growth_per_s"
//                                  is the growth in bytes per virtual second between the two.
#include "bench/EngineSession.h"
#include "platform/events/EventTypes.h"
#include "platform/sim/SimAccessibility.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace {

double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The places the user rests on: a grid of 16 by 5.
platform::Point place(int round) { return {200 + (round % 16) * 40.0, 250 + (round % 5) * 30.0}; }

// The editor's window holds a button under each place, so that every click asks its interface.
void giveEditorButtons(EngineSession& world) {
    platform::sim::SimAccessibleApplication& editor = world.session.accessibility().application(world.editor.pid());
    platform::sim::SimElement& window = editor.addWindow("Document", platform::Rect(150, 150, 720, 600));
    editor.setMainWindow(window);
    for (int round = 0; round < 80; ++round) {
        const platform::Point p = place(round);
        window.addChild("AXButton").setFrame(platform::Rect(p.x - 15, p.y - 10, 30, 20)).setTitle("Button");
    }
}

// One round of use: a move of about half a second to the next place, then a rest long enough
// for the engine to click there and for the user to look at it.
void moveAndRest(EngineSession& world, int round) {
    world.user().moveAlong({place(round)}, 400);
    world.user().rest(1.5);
}

// Plays rounds until the session's clock has run `seconds` since `start`.
int useUntil(EngineSession& world, platform::TimePoint start, double seconds, int round) {
    while (world.session.clock().now() - start < seconds) moveAndRest(world, round++);
    return round;
}

void BM_MemoryAfterAnHourVsAMinute(benchmark::State& state) {
    constexpr double kMinute = 60, kHour = 3600;
    double heapMinute = 0, heapHour = 0, residentMinute = 0, residentHour = 0;
    int clicks = 0;
    for (auto _ : state) {
        EngineSession world;
        giveEditorButtons(world);
        const platform::ProcessID editor = world.editor.pid();
        platform::Observation watching = world.session.events().observeDeliveries(
            [&](platform::ProcessID receiver, const platform::EventRef& event) {
                if (receiver == editor && event->type() == platform::kEventLeftMouseDown) ++clicks;
            });
        const platform::TimePoint start = world.session.clock().now();
        const int round = useUntil(world, start, kMinute, 0);
        heapMinute = heapInUse();
        residentMinute = residentBytes();
        useUntil(world, start, kHour, round);
        heapHour = heapInUse();
        residentHour = residentBytes();
    }
    if (clicks == 0) state.SkipWithError("the engine never clicked");
    state.counters["heap_minute_KiB"] = heapMinute / 1024;
    state.counters["heap_hour_KiB"] = heapHour / 1024;
    state.counters["heap_hour_vs_minute"] = heapMinute > 0 ? heapHour / heapMinute : 0;
    state.counters["heap_growth_per_s"] = (heapHour - heapMinute) / (kHour - kMinute);
    state.counters["resident_minute_KiB"] = residentMinute / 1024;
    state.counters["resident_hour_KiB"] = residentHour / 1024;
    state.counters["resident_hour_vs_minute"] = residentMinute > 0 ? residentHour / residentMinute : 0;
    state.counters["clicks_per_iteration"] = double(clicks) / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_MemoryAfterAnHourVsAMinute)->Iterations(1)->Unit(benchmark::kSecond);
