// One raw motion of the user's through the X11 backend's event stream: the decoded event enters
// the stream, passes the program's tap on the main run loop and is delivered, as the backend
// handles every move of the pointer. The stream is XEventSystem on an X server of the benchmark's
// own (its grabs and posting need one); the rest of the program's world is the simulated session.
//
//   BM_RawMotionThroughTheEngine   the engine's own tap, the whole engine behind it (clicking on,
//                                  each move pushing the armed dwell back). "vs_pass_through" is
//                                  its time against as many moves through the same stream with a
//                                  tap that only passes the event on, in the same run.
//
// The server's own share (the event thread's read and its one query of the pointer per run of
// moves) is the same with either tap and is not in the ratio. Without Xvfb installed the benchmark
// says so and measures nothing.
#include "app/engine/SPMouseTap.h"
#include "bench/EngineSession.h"
#include "platform/events/EventTap.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/x11/XEventSystem.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/XvfbDisplay.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>

namespace {

using namespace platform::x11;

std::unique_ptr<XConnection> connect(const std::string& display) {
    std::string error;
    std::unique_ptr<XConnection> connection = XConnection::open(display, error);
    if (!connection) throw std::runtime_error(error);
    return connection;
}

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the benchmark's folder");
    return pattern;
}

// The backend's event stream, installed over the session's for as long as it lives.
struct XStream {
    std::filesystem::path folder = makeFolder();
    desktop::XvfbDisplay xvfb{folder, 1280, 800};
    std::unique_ptr<XConnection> input = connect(xvfb.name());
    std::unique_ptr<XConnection> requests = connect(xvfb.name());
    XPostedEvents posted;
    XTestPoster poster{*requests, posted, [] { return platform::EventFlags{0}; }};
    XEventThread thread{*input, [](_XEvent&) {}};
    XPressHolds holds{*input, thread};
    XEventSystem events{poster, holds, [] { return true; }};
    platform::ServiceInstallation<platform::EventSystem> installation{events};
    std::atomic<int64_t> delivered{0};
    platform::Observation watching =
        events.observeDeliveries([this](platform::ProcessID, const platform::EventRef&) { ++delivered; });
    double x = 0;

    ~XStream() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A user's move, far enough each time to push the dwell back: made as the decoder makes it,
    // entered, and run through the taps on the main loop until it is delivered.
    void move() {
        x = x > 1000 ? 0 : x + 3;
        auto event = std::make_shared<platform::Event>();
        event->setType(platform::kEventMouseMoved);
        event->setLocation({x, 400});
        event->setTimestamp(platform::Clock::current().now());
        const int64_t target = delivered.load() + 1;
        events.enter(std::move(event), XInputDecoder::Entry{});
        platform::RunLoop& main = platform::RunLoop::main();
        while (delivered.load() < target) main.runOnce(platform::RunLoopMode::Default, main.clock().now());
    }
};

double secondsOfMoves(XStream& stream, benchmark::IterationCount n) {
    const auto began = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < n; ++i) stream.move();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void BM_RawMotionThroughTheEngine(benchmark::State& state) {
    if (std::optional<std::string> reason = desktop::RealDesktop::unavailableReason()) {
        state.SkipWithError(reason->c_str());
        return;
    }
    EngineSession world;
    XStream stream;
    // The engine's tap again, now on the X11 stream.
    SPMouseTap& tap = world.engine().tap();
    tap.stop();
    tap.start();
    if (!tap.isActive()) {
        state.SkipWithError("the engine's tap did not start on the stream");
        return;
    }
    // Out of the move circle once: from then on each move pushes the armed dwell back.
    for (int i = 0; i < 10; ++i) stream.move();
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) stream.move();
    const double engineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    tap.stop();

    // The same stream with a tap that passes every move on.
    const std::shared_ptr<platform::EventTap> bare = platform::EventTap::create(
        platform::EventTapLocation::Session, platform::EventTapPlacement::HeadInsert,
        platform::EventTapOptions::Default, platform::eventMaskOf(platform::kEventMouseMoved),
        [](platform::EventTapProxy, platform::EventType, const platform::EventRef& event) { return event; });
    platform::RunLoop::main().addSource(bare->runLoopSource(), platform::RunLoopMode::Common);
    const double bareSeconds = secondsOfMoves(stream, state.iterations());
    bare->invalidate();
    state.counters["vs_pass_through"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    state.counters["pass_through_us"] = bareSeconds / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_RawMotionThroughTheEngine);

}  // namespace
