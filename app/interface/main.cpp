// The composition root: builds the simulated session from a scenario, starts the program in it
// as the application's start would, plays the scenario's timeline as its user and prints what
// the user would have noticed.
#include "app/interface/SPCommandLine.h"
#include "app/interface/SPProgram.h"
#include "app/interface/SPTranscriptHooks.h"
#include "platform/foundation/Bundle.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimScenario.h"
#include "platform/sim/SimScenarioPlayer.h"
#include "platform/sim/SimSessionNarrator.h"
#include "platform/sim/SimTranscript.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

using namespace platform::sim;

// Keeps the run at human speed: each step waits until its moment has come on the wall clock.
SimScenarioPlayer::PaceHook realTimePace(platform::TimePoint origin) {
    const auto wallStart = std::chrono::steady_clock::now();
    return [origin, wallStart](platform::TimePoint moment) {
        std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(moment - origin));
    };
}

int run(const SPCommandLine& options, const SimScenario& scenario) {
    Session session(SessionOptions{.home = options.home});
    SimScenarioPlayer::buildWorld(session, scenario);
    SPProgram::registerSettings();
    SimTranscript transcript(session.clock().now());
    SimSessionNarrator narrator(session, transcript);
    auto line = [&](const std::string& kind, const std::string& text) { transcript.add(session.clock().now(), kind, text); };
    SPTranscriptHooks transcriptHooks(line, [&](const std::string& clickName) { narrator.willPost(clickName); });
    if (!SPProgram::hasEngine()) line("program", "started without its engine: nothing clicks yet");

    SPProgram program(line);
    program.start();
    if (!options.snapshots.empty()) std::filesystem::create_directories(options.snapshots);
    auto snapshot = [&](const std::string& name) {
        if (options.snapshots.empty()) return;
        const std::filesystem::path file = options.snapshots / (name + ".png");
        const bool written = session.windowServer().snapshot(file.string());
        line("snapshot", file.filename().string() + (written ? "" : " could not be written"));
    };
    SimScenarioPlayer player(session, transcript, narrator);
    SimScenarioPlayer::Hooks hooks{.snapshot = snapshot,
                                   .choose = [&](const std::string& click) { return program.choose(click); },
                                   .pace = {}};
    if (options.realTime) hooks.pace = realTimePace(transcript.origin());
    const std::vector<std::string> unmet = player.play(scenario, hooks);
    program.stop();

    std::cout << "scenario " << scenario.name << "\n" << transcript.text();
    return unmet.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<SPCommandLine> line = SPCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line) {
        std::cerr << SPCommandLine::kUsage << "\n";
        return 2;
    }
    const std::filesystem::path file =
        line->scenario.empty() ? platform::Bundle::defaultResourcesPath() / "scenarios" / "demo.json" : line->scenario;
    SimScenario scenario;
    try {
        scenario = SimScenario::loadFile(file);
    } catch (const SimScenarioError& e) {
        std::cerr << "stillpress: " << e.what() << "\n";
        return 2;
    }
    try {
        return run(*line, scenario);
    } catch (const std::exception& e) {
        std::cerr << "stillpress: " << e.what() << "\n";
        return 1;
    }
}
