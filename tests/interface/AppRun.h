#pragma once

#include "VXKit/interface/VXStatusItemController.h"
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPEngineLink.h"
#include "app/interface/SPStartupJournal.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/ui/Application.h"
#include "tests/support/TestDesktop.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace stillpress::test {

// What the application asked of the engine, and the engine state the application reads.
class FakeEngine : public platform::Observable {
public:
    std::vector<std::string> calls;
    platform::TimePoint startedAt = -1;
    bool settingsRegisteredWhenMade = false;
    bool mouseInActivationArea = false;

    bool held() const { return held_; }
    void setHeld(bool held) { setValueForKey("override", held_, held); }

private:
    bool held_ = false;
};

class FakeEngineLink final : public SPEngineLink {
public:
    explicit FakeEngineLink(FakeEngine& engine) : engine_(engine) {}
    void makeEngine(SPAppDelegate&) override {
        engine_.calls.push_back("make");
        engine_.settingsRegisteredWhenMade =
            !platform::UserDefaults::standard().objectForKey("DwellTimeSeconds").isNull();
        made_ = true;
    }
    bool hasEngine() const override { return made_; }
    void start() override {
        engine_.calls.push_back("start");
        engine_.startedAt = platform::Clock::current().now();
    }
    // As the engine does, minus the permission: the switch is the setting.
    bool stillpressOn() const override { return platform::UserDefaults::standard().boolForKey("AutoClickOn"); }
    void setStillpressOn(bool on) override {
        engine_.calls.push_back(on ? "switch on" : "switch off");
        platform::UserDefaults::standard().setBool("AutoClickOn", on);
    }
    bool override() const override { return engine_.held(); }
    void setOverride(bool held) override {
        engine_.calls.push_back(held ? "hold" : "release");
        engine_.setHeld(held);
    }
    platform::Observation observeOverride(std::function<void()> changed) override {
        return engine_.observe("override", [changed](const platform::Change&) { changed(); });
    }
    bool mouseInActivationArea() const override { return engine_.mouseInActivationArea; }
    void setMouseInActivationArea(bool in) override { engine_.mouseInActivationArea = in; }
    void saveClickCounts() override { engine_.calls.push_back("save counts"); }
    void endDragInProgress() override { engine_.calls.push_back("end drag"); }

private:
    FakeEngine& engine_;
    bool made_ = false;
};

// One run of the whole application in a fresh session, with a fake engine (or the real one):
// schedule what the user and the world do with at(), then run() until the quit.
class AppRun {
public:
    enum class Engine { fake, real };
    // A later run has run before at this version and seen its tutorial; a first run has a
    // fresh account (tests of start-up set the marks themselves).
    enum class Run { first, later };
    explicit AppRun(Engine kind = Engine::fake, Run run = Run::later) {
        if (kind == Engine::fake) SPEngineLink::setShared(std::make_unique<FakeEngineLink>(engine));
        if (run == Run::first) return;
        platform::UserDefaults& defaults = session.defaults();
        defaults.setBool("QFUsageHasRunBefore", true);
        defaults.setBool("SP2HasRunTutorial", true);
        defaults.setObject("AppVersion", platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion"));
    }
    explicit AppRun(Run run) : AppRun(Engine::fake, run) {}

    void at(platform::TimeInterval time, std::function<void()> action) {
        platform::dispatch::afterMain(time, std::move(action));
    }
    // Runs the application main; a quit comes at `quitAt` unless the run ends earlier.
    int run(platform::TimeInterval quitAt = 30) {
        at(quitAt, [] {
            if (platform::Application* app = platform::Application::shared()) app->terminate();
        });
        return SPApplicationMain();
    }

    static std::vector<std::string> steps() {
        std::vector<std::string> names;
        for (const auto& entry : SPStartupJournal::entries()) names.push_back(entry.step);
        return names;
    }
    // When the step was journalled; -1 when it was not.
    static double timeOf(const std::string& step) {
        for (const auto& entry : SPStartupJournal::entries())
            if (entry.step == step) return entry.time;
        return -1;
    }
    static VXStatusItemController& statusItem() { return VXStatusItemController::sharedInstance(); }

    // Before the desktop, whose session ends the link to it.
    FakeEngine engine;
    // As a user starts the program: not yet trusted. The session ends what the program kept for
    // it; the notification centres and the log are emptied around it.
    TestDesktop desktop{{.trusted = false, .freshRecords = true}};
    platform::sim::Session& session = desktop.session;
};

}  // namespace stillpress::test
