#pragma once

// Part of the composition root: only main.cpp and the tests include this, since it builds the
// simulated session.
#include "app/interface/SPCommandLine.h"
#include "app/interface/SPProgram.h"
#include "app/interface/SPTranscriptHooks.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimScenario.h"
#include "platform/sim/SimScenarioPlayer.h"
#include "platform/sim/SimSessionNarrator.h"
#include "platform/sim/SimTranscript.h"

#include <chrono>
#include <ostream>
#include <thread>

// One run of the program in a session built from a scenario: the program starts in it as the
// application's start would, the scenario's user plays the timeline, and the transcript of
// what the user would have noticed is written out.
class SPScenarioRun {
public:
    // 0 when every expectation of the scenario was met, 1 otherwise.
    static int run(const SPCommandLine& options, const platform::sim::SimScenario& scenario, std::ostream& out) {
        using namespace platform::sim;
        Session session(SessionOptions{.home = options.home});
        SimScenarioPlayer::buildWorld(session, scenario);
        SPProgram::registerSettings();
        SimTranscript transcript(session.clock().now());
        SimSessionNarrator narrator(session, transcript);
        auto line = [&](const std::string& kind, const std::string& text) {
            transcript.add(session.clock().now(), kind, text);
        };
        SPTranscriptHooks transcriptHooks(line, [&](const std::string& clickName) { narrator.willPost(clickName); });

        SPProgram program(line);
        program.start();
        if (!options.snapshots.empty()) std::filesystem::create_directories(options.snapshots);
        SimScenarioPlayer::Hooks hooks;
        hooks.snapshot = [&](const std::string& name) {
            if (options.snapshots.empty()) return;
            const std::filesystem::path file = options.snapshots / (name + ".png");
            const bool written = session.windowServer().snapshot(file.string());
            line("snapshot", file.filename().string() + (written ? "" : " could not be written"));
        };
        hooks.choose = [&](const std::string& click) { return program.choose(click); };
        if (options.realTime) hooks.pace = realTimePace(transcript.origin());
        SimScenarioPlayer player(session, transcript, narrator);
        const std::vector<std::string> unmet = player.play(scenario, hooks);
        program.stop();

        out << "scenario " << scenario.name << "\n" << transcript.text();
        return unmet.empty() ? 0 : 1;
    }

private:
    // Keeps the run at human speed: each step waits until its moment has come on the wall clock.
    static platform::sim::SimScenarioPlayer::PaceHook realTimePace(platform::TimePoint origin) {
        const auto wallStart = std::chrono::steady_clock::now();
        return [origin, wallStart](platform::TimePoint moment) {
            std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(moment - origin));
        };
    }
};
