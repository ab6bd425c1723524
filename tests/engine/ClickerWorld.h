#pragma once

#include "VXKit/foundation/VXSyntheticEvents.h"
#include "app/engine/SPClickQueue.h"
#include "app/engine/SPMouseClicker.h"
#include "app/engine/SPMouseTap.h"
#include "platform/foundation/time/RunLoop.h"
#include "tests/engine/ClickTable.h"
#include "tests/engine/FakeClickerEngine.h"
#include "tests/engine/FakeMouseTapEngine.h"
#include "tests/engine/FakeSelectionEngine.h"
#include "tests/engine/RunClickQueue.h"
#include "tests/support/TestDesktop.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A session with a frontmost editor, the program's mouse tap started, the left clicker and a
// small click table whose posting clicks have the clicker as target.
struct ClickerWorld {
    static constexpr platform::Point kRest{300, 200};

    TestDesktop world;
    platform::sim::Application& editor = world.launchInFront("com.example.editor", "Editor");
    FakeMouseTapEngine tapEngine;
    std::unique_ptr<SPMouseTap> tap;
    FakeSelectionEngine selection;  // the click machine's group and the modifier group
    FakeClickerEngine engine;
    std::unique_ptr<SPMouseClicker> clicker;
    std::optional<TableClicks> clicks;

    ClickerWorld() {
        tap = std::make_unique<SPMouseTap>(&tapEngine);
        tap->setDelegate(&tapEngine);
        tap->start();
        clicker = SPMouseClicker::leftClicker(selection.modifiers, *tap, engine);
        clicks.emplace(clicker.get(), *selection.machine, selection);
        clicks->make({"Release", "Click", "Double-Click", "Triple-Click", "Drag", "PanelButtonClick"});
        // Two the table does not have: a panel button's click with a drop, a click without one.
        clicks->makeOwn({"Panel-Click-With-Drop", SPClickType::Click, SPMouseClicker::Operation::click, "Release",
                         SPClickOptions::PanelButton});
        clicks->makeOwn({"Dropless-Click", SPClickType::Click, SPMouseClicker::Operation::click, "", 0});
        clicks->make({"PopupButtonClick"});
        world.user().moveTo(kRest);
        world.events().clearDeliveries();
        selection.log.clear();
        engine.start = now();
    }
    ~ClickerWorld() {
        clicker.reset();
        tap.reset();
    }

    platform::TimePoint now() { return world.now(); }
    std::shared_ptr<SPClickEvent> event(const std::string& click, platform::Point at = kRest) {
        SPUIState ui(VXPoint(at), 0, false, SPUIState::Lookup::locationOnly);
        return std::make_shared<SPClickEvent>(&clicks->at(click), SPClickEventSource::Dwell, ui);
    }
    // Uses the click as the click machine does: the clicker gets it by its action's name.
    void perform(const std::string& click, platform::Point at = kRest) {
        clicks->at(click).performWithObject(event(click, at).get());
    }
    // Runs `act` on the main loop `delay` seconds from now.
    static void after(double delay, std::function<void()> act) {
        platform::RunLoop::main().performAt(platform::Clock::current().now() + delay, std::move(act));
    }
    void userMovesTo(platform::Point at) {
        world.events().postFromHardware(platform::Event::makeMouse(nullptr, platform::kEventMouseMoved, at, 0));
    }
    void run() { SPRunClickQueueUntilIdle(clicker->queue()); }
    // Runs the main loop until `seconds` after the world was made, then until the queue is idle.
    void runPast(double seconds) {
        platform::RunLoop::main().runUntil(engine.start + seconds);
        run();
    }

    // One line per mouse event the editor received: type, click state, place, flags, the time
    // since the world was made, and whose event it was.
    std::vector<std::string> received() {
        static const std::map<platform::EventType, const char*> names = {
            {1, "down"}, {2, "up"}, {5, "moved"}, {6, "dragged"}};
        std::vector<std::string> lines;
        for (const auto& e : world.events().receivedBy(editor.pid())) {
            auto name = names.find(e->type());
            char flags[32] = "";
            if (e->flags()) std::snprintf(flags, sizeof flags, " f%#llx", static_cast<unsigned long long>(e->flags()));
            char line[128];
            std::snprintf(line, sizeof line, "%s cs%lld (%g,%g)%s @%.3f%s", name == names.end() ? "?" : name->second,
                          static_cast<long long>(e->integerValueField(platform::kMouseEventClickState)),
                          e->location().x, e->location().y, flags, e->timestamp() - engine.start,
                          VXIsOwnEvent(*e) ? "" : " user");
            lines.push_back(line);
        }
        return lines;
    }
};
