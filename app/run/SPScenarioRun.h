#pragma once

// The composition root: only the program's entry (main.cpp) and the tests include this, since
// it builds the simulated session.
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/engine/SPSettingsCheck.h"
#include "app/engine/SPTriggerable.h"
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPStartupJournal.h"
#include "app/run/SPCommandLine.h"
#include "app/run/SPJournalLine.h"
#include "app/run/SPTranscriptHooks.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimBundleWithout.h"
#include "platform/sim/SimScenario.h"
#include "platform/sim/SimScenarioPlayer.h"
#include "platform/sim/SimSessionNarrator.h"
#include "platform/sim/SimTranscript.h"
#include "platform/ui/Application.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// One run of the program in a session built from a scenario: the whole application starts in
// it from its principal class, as its user would start it; once clicking has started the
// scenario's user plays the timeline, then quits the application; and the transcript of what
// the user would have noticed, start-up and shut-down included, is written out.
class SPScenarioRun {
public:
    // The program's command line: runs the scenario it names, or the built-in demo, and writes
    // the transcript to `out` and what went wrong to `err`, the settings the program will not read
    // as written among it (the run goes on). 0 when the run went as the scenario expects, 1 when
    // it did not, 2 for a scenario (or fixture) that cannot be run.
    static int runCommandLine(const SPCommandLine& options, std::ostream& out, std::ostream& err) {
        const std::filesystem::path file = options.scenario.empty()
                                               ? platform::Bundle::defaultResourcesPath() / "scenarios" / "demo.json"
                                               : options.scenario;
        platform::sim::SimScenario scenario;
        try {
            scenario = platform::sim::SimScenario::loadFile(file);
        } catch (const platform::sim::SimScenarioError& e) {
            err << "stillpress: " << e.what() << "\n";
            return 2;
        }
        for (const std::string& warning : settingsWarnings(scenario))
            err << "stillpress: " << file.filename().string() << ": " << warning << "\n";
        for (const std::filesystem::path& folder : {options.home, options.snapshots}) {
            std::error_code ignored;
            if (!folder.empty() && std::filesystem::exists(folder, ignored) &&
                !std::filesystem::is_directory(folder, ignored)) {
                err << "stillpress: cannot use " << folder.string() << ": "
                    << std::make_error_code(std::errc::not_a_directory).message() << "\n";
                return 2;
            }
        }
        try {
            return run(options, scenario, out);
        } catch (const std::filesystem::filesystem_error& e) {
            // A folder the run makes or writes into is a file, or cannot be made: the user's to mend.
            err << "stillpress: cannot use " << e.path1().string() << ": " << e.code().message() << "\n";
            return 2;
        } catch (const std::exception& e) {
            err << "stillpress: " << e.what() << "\n";
            return 1;
        }
    }

    // 0 when the timeline ran and every expectation of the scenario was met, 1 otherwise.
    static int run(const SPCommandLine& options, const platform::sim::SimScenario& scenario, std::ostream& out) {
        using namespace platform::sim;
        const SimBundleWithout bundle(scenario.missingResources, scenario.missingInfoKeys);
        Session session(SessionOptions{.home = options.home});
        if (!scenario.firstRun) markAsRunBefore(session.defaults());
        SimScenarioPlayer::buildWorld(session, scenario);
        SimTranscript transcript(session.clock().now());
        SimSessionNarrator narrator(session, transcript);
        if (options.events || scenario.events) narrator.narrateReceivedEvents(VXOwnEventMarker());
        auto line = [&](const std::string& kind, const std::string& text) {
            transcript.add(session.clock().now(), kind, text);
        };
        SPTranscriptHooks transcriptHooks(line, [&](const std::string& clickName) { narrator.willPost(clickName); });

        if (!options.snapshots.empty()) std::filesystem::create_directories(options.snapshots);
        SimScenarioPlayer::Hooks hooks;
        hooks.snapshot = [&](const std::string& name) {
            if (options.snapshots.empty()) return;
            const std::filesystem::path file = options.snapshots / (name + ".png");
            const bool written = session.windowServer().snapshot(file.string());
            line("snapshot", file.filename().string() + (written ? "" : " could not be written"));
        };
        hooks.choose = choose;
        hooks.choices = clickNames;
        hooks.ended = [] {
            const platform::Application* application = platform::Application::shared();
            return !application || application->isTerminating();
        };
        if (options.realTime) hooks.pace = realTimePace(transcript.origin());
        SimScenarioPlayer player(session, transcript, narrator);

        std::vector<std::string> unmet;
        bool played = false;
        SPStartupJournal::clear();
        SPStartupJournal::setListener([&](const SPStartupJournal::Entry& entry) {
            narrator.flush();
            line(SPJournalLine::kind(entry.step), SPJournalLine::text(entry.step));
            if (entry.step != "engine started" || played) return;
            played = true;
            // After the rest of the start-up step, as a user who waits for the program to be ready.
            platform::dispatch::asyncMain([&] {
                unmet = player.play(scenario, hooks);
                if (platform::Application* application = platform::Application::shared()) application->terminate();
            });
        });
        const int status = SPApplicationMain();
        narrator.flushAll();
        if (!played) line("expected", "the timeline did not run: clicking never started");
        endProgram();

        out << "scenario " << scenario.name << "\n" << transcript.text();
        return status == 0 && played && unmet.empty() ? 0 : 1;
    }

    // Unless the scenario is about the first run, the program has run here before, at this
    // version, and its tutorial was seen; the scenario's own settings come after and win.
    static void markAsRunBefore(platform::UserDefaults& defaults) {
        defaults.setBool(SPPrefsKeyName(SPExtraPrefsKey::QFUsageHasRunBefore), true);
        defaults.setBool(SPPrefsKeyName(SPPrefsKey::SP2HasRunTutorial), true);
        defaults.setObject(SPPrefsKeyName(SPPrefsKey::AppVersion),
                           platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion"));
    }

    // What outlives the application's run in this process ends now, before the transcript is
    // written, so that the program's shut-down is part of the run; the session would end it
    // with itself. The next run initialises the classes afresh, as a new process would.
    static void endProgram() { platform::SessionState::end(); }

    // The settings the scenario writes or removes that the program does not read as written: a
    // key it does not know, a value of another kind than the key takes. Each names its place in
    // the file ("settings: warning: …", "step 3: warning: …"); the first 20 are told.
    static std::vector<std::string> settingsWarnings(const platform::sim::SimScenario& scenario) {
        using Kind = platform::sim::SimScenarioStep::Kind;
        constexpr size_t kTold = 20;
        const SPSettingsCheck check;
        std::vector<std::string> warnings;
        bool more = false;
        const auto warn = [&](const std::string& place, std::string_view key, const platform::Value* value) {
            if (more) return;
            const std::optional<std::string> fault = value ? check.faultOf(key, *value) : check.faultOfName(key);
            if (!fault) return;
            if (warnings.size() == kTold) {
                warnings.push_back("warning: more settings are not read as written; these are the first " +
                                   std::to_string(kTold));
                more = true;
                return;
            }
            warnings.push_back(place + ": warning: " + *fault);
        };
        for (const auto& [key, value] : scenario.settings) warn("settings", key, &value);
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            const platform::sim::SimScenarioStep& step = scenario.steps[i];
            const std::string place = "step " + std::to_string(i + 1);
            if (step.kind == Kind::set)
                for (const auto& [key, value] : step.settings) warn(place, key, &value);
            if (step.kind == Kind::unset)
                for (const std::string& key : step.settingKeys) warn(place, key, nullptr);
        }
        return warnings;
    }

private:
    // As the user picks a click in the clicks panel.
    static bool choose(const std::string& clickName) {
        if (!SPEngine::hasSharedInstance()) return false;
        SPTriggerable* entry = SPEngine::sharedInstance().entryNamed(clickName);
        if (entry) entry->performTriggeredAction();
        return entry != nullptr;
    }

    // The click table's names, in its order.
    static std::vector<std::string> clickNames() {
        std::vector<std::string> names;
        if (SPEngine::hasSharedInstance())
            for (const SPEngine::Entry& entry : SPEngine::sharedInstance().clictionary()) names.push_back(entry.name);
        return names;
    }

    // Keeps the run at human speed: each step waits until its moment has come on the wall clock.
    static platform::sim::SimScenarioPlayer::PaceHook realTimePace(platform::TimePoint origin) {
        const auto wallStart = std::chrono::steady_clock::now();
        return [origin, wallStart](platform::TimePoint moment) {
            std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(moment - origin));
        };
    }
};
