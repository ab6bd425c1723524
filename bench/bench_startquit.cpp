// An empty start-and-quit of the whole program in a fresh session: the application starts from its
// principal class, as the program's run does, and quits as soon as clicking has started.
//
//   BM_StartAndQuit                settings saved behind (the program as it is)
//   BM_StartAndQuitSavingEachWrite the baseline: every settings change saved at once, as the
//                                  program once did (each waits for its own save)
//
// Counters, per run: "renames" and "fsyncs", every one the process made, counted at the C
// library's door (each settings save makes one rename and two fsyncs). The time is the main
// thread's: the run happens on it from start to quit.
#include "app/run/SPScenarioRun.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>
#include <atomic>

namespace {

std::atomic<int> fsyncs{0};
std::atomic<int> renames{0};

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The program's own calls reach these first; they count and pass on.
extern "C" int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    fsyncs.fetch_add(1, std::memory_order_relaxed);
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    renames.fetch_add(1, std::memory_order_relaxed);
    return next(from, to);
}

namespace {

void startAndQuit(benchmark::State& state, bool saveEachWrite) {
    const platform::sim::SimScenario empty = platform::sim::SimScenario::parseText(R"({"steps": []})", "empty.json");
    const int fsyncsBefore = fsyncs.load();
    const int renamesBefore = renames.load();
    for (auto _ : state) {
        platform::sim::Session session;
        platform::UserDefaults& defaults = session.defaults();
        platform::UserDefaults::ListenerToken eachWrite;
        if (saveEachWrite) eachWrite = defaults.addChangeListener([&](const std::string&) { defaults.synchronize(); });
        SPScenarioRun::markAsRunBefore(defaults);
        platform::sim::SimScenarioPlayer::buildWorld(session, empty);
        SPStartupJournal::setListener([](const SPStartupJournal::Entry& entry) {
            if (entry.step != "engine started") return;
            platform::dispatch::asyncMain([] { platform::Application::shared()->terminate(); });
        });
        benchmark::DoNotOptimize(SPApplicationMain());
        SPScenarioRun::endProgram();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["renames"] = (renames.load() - renamesBefore) / runs;
    state.counters["fsyncs"] = (fsyncs.load() - fsyncsBefore) / runs;
}

void BM_StartAndQuit(benchmark::State& state) { startAndQuit(state, false); }
void BM_StartAndQuitSavingEachWrite(benchmark::State& state) { startAndQuit(state, true); }

BENCHMARK(BM_StartAndQuit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartAndQuitSavingEachWrite)->Unit(benchmark::kMillisecond);

}  // namespace
