#pragma once

#include "VXKit/foundation/VXSyntheticEvents.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickMachine.h"
#include "app/engine/SPClickQueue.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPEngineDelegate.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/events/Input.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/SimEventsNarrator.h"
#include "tests/engine/RunClickQueue.h"
#include "tests/support/TestDesktop.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What the engine asked of its delegate.
struct RecordingEngineDelegate : SPEngineDelegate {
    std::vector<std::string> log;
    void needsAX() override { log.push_back("needsAX"); }
    void needsTutorial() override { log.push_back("needsTutorial"); }
    void warnAX() override { log.push_back("warnAX"); }
};

// A session with a frontmost editor and the whole engine made and started, as the application
// starts it: settings registered (and any the test writes), clicking switched on, the tutorial
// already run.
struct EngineWorld {
    static constexpr platform::Point kStart{200, 200};

    TestDesktop world;
    platform::sim::Application& editor = world.launchInFront("com.example.editor", "Editor");
    std::shared_ptr<RecordingEngineDelegate> delegate = std::make_shared<RecordingEngineDelegate>();
    platform::TimePoint start = 0;

    // `settings` are written before the engine is made.
    explicit EngineWorld(bool trusted = true, bool on = true, const platform::Dictionary& settings = {})
        : world({.trusted = trusted}) {
        SPDefaultSettings::registerDefaults();
        for (const auto& [key, value] : settings) defaults().setObject(key, value);
        SPResetTouchTracking();
        defaults().setBool("SP2HasRunTutorial", true);
        defaults().setBool("AutoClickOn", on);
        VXUniversalAccessHelper::sharedInstance().refreshState();
        world.user().moveTo(kStart);
        startEngine();
        world.events().clearDeliveries();
        start = now();
    }
    // Makes the engine (again, after it was destroyed: the program started anew) and starts it.
    void startEngine() {
        engine().setDelegate(delegate);
        engine().start();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    SPEngine& engine() { return SPEngine::sharedInstance(); }
    platform::sim::SimUser& user() { return world.user(); }
    platform::TimePoint now() { return world.now(); }
    std::string selected() {
        SPClick* click = engine().selectedClick();
        return click ? click->name() : "(none)";
    }
    void select(const char* name) { engine().entryNamed(name)->performTriggeredAction(); }

    // Lets every sequence the clicker was asked for end, and the main loop deliver it.
    void finish() {
        user().rest(0.2);
        SPRunClickQueueUntilIdle(*SPClickQueue::shared());
    }
    // The pointer moves there in a straight line at the pace, then rests long enough for a dwell
    // and its click.
    void dwellAt(platform::Point at, double restFor = 1.0) {
        moveTo(at);
        user().rest(restFor);
        finish();
    }
    void moveTo(platform::Point at) { user().moveAlong({platform::pointerLocation(), at}, pace); }
    // Points a second of moveTo: a hand's.
    double pace = 400;

    // One line per button event the editor received: type, click state, place and flags.
    std::vector<std::string> buttons() {
        static const std::map<platform::EventType, const char*> names = {{1, "down"}, {2, "up"}};
        std::vector<std::string> lines;
        for (const auto& e : world.events().receivedBy(editor.pid())) {
            auto name = names.find(e->type());
            if (name == names.end()) continue;
            char line[96];
            const auto flags = static_cast<unsigned long long>(e->flags() & platform::kEventFlagMaskModifiers);
            std::snprintf(line, sizeof line, "%s%lld (%g,%g)%s", name->second,
                          static_cast<long long>(e->integerValueField(platform::kMouseEventClickState)),
                          e->location().x, e->location().y, flags ? (" " + flagName(flags)).c_str() : "");
            lines.push_back(line);
        }
        return lines;
    }
    // What the editor believes held after all it received, as the transcript writes it: "left,
    // Shift", or "nothing".
    std::string editorHolds() const {
        platform::sim::SimReceivedEvent now;
        now.buttonsHeld = editor.received().buttonsHeld();
        now.modifiersHeld = editor.received().modifiersHeld();
        return platform::sim::SimEventsNarrator::belief(now);
    }
    // The editor's last flags change, as the transcript writes it ("modifiers none, own").
    std::string editorsLastFlagsChange() const {
        const std::vector<platform::sim::SimReceivedEvent> events = editor.received().events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == platform::kEventFlagsChanged)
                return platform::sim::SimEventsNarrator::describe(*it, VXOwnEventMarker(), "");
        return "(none)";
    }
    // The keys the editor received, as "down 8 cmd".
    std::vector<std::string> keys() {
        std::vector<std::string> lines;
        for (const auto& e : world.events().receivedBy(editor.pid())) {
            if (e->type() != platform::kEventKeyDown) continue;
            const auto flags = e->flags() & platform::kEventFlagMaskModifiers;
            lines.push_back("key " + std::to_string(e->integerValueField(platform::kKeyboardEventKeycode)) +
                            (flags ? " " + flagName(flags) : ""));
        }
        return lines;
    }
    static std::string flagName(uint64_t flags) {
        std::string name;
        const std::pair<uint64_t, const char*> known[] = {
            {0x20000, "shift"}, {0x40000, "ctrl"}, {0x80000, "opt"}, {0x100000, "cmd"}, {0x800000, "fn"}};
        for (const auto& [flag, text] : known)
            if (flags & flag) name += (name.empty() ? "" : "+") + std::string(text);
        return name;
    }
};
