#pragma once

#include "app/engine/SPClickEvent.h"
#include "app/engine/SPClickEventEngine.h"
#include "app/engine/SPClickIntelligence.h"
#include "app/engine/SPClickIntelligenceEngine.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPMouseTap.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/engine/FakeMouseTapEngine.h"
#include "tests/engine/FakeSelectionEngine.h"
#include "tests/support/TestDesktop.h"

#include <memory>
#include <string>
#include <vector>

// The engine as click events and the decision see it: a few clicks of the click table, the
// selected one, the lock and drag state, the keys held and the world's mouse tap, with what events
// report written down.
struct FakeDecisionEngine : SPClickIntelligenceEngine, SPClickEventEngine {
    FakeSelectionEngine table;
    SPClick popup{nullptr, "", *table.machine, "Popup", SPClickType::NoAction, nullptr, table};
    SPClick autoDrag{nullptr, "", *table.machine, "Auto-Drag", SPClickType::DragBegin, nullptr, table};
    SPClick* selected = table.clickNamed("Click");
    bool locked = false;
    bool dragging = false;
    uint64_t keysDown = 0;
    const SPMouseTapState* tap = nullptr;  // the world's
    std::vector<std::string> log;

    SPClick* clickNamed(std::string_view name) override {
        if (name == "Popup") return &popup;
        if (name == "Auto-Drag") return &autoDrag;
        return table.clickNamed(name);
    }
    SPClick* selectedClick() const override { return selected; }
    bool lockModifier() const override { return locked; }
    bool isDragging() const override { return dragging; }
    uint64_t modifiersDown() const override { return keysDown; }
    const SPMouseTapState& mouseTap() const override { return *tap; }
    void eventIsComplete(SPClickEvent&) override { log.push_back("complete"); }
    void eventIsCancelled(SPClickEvent&, std::string_view reason) override {
        log.push_back("cancelled: " + std::string(reason));
    }
};

// The desktop fixture with the program's mouse tap watching the user, its settings registered as
// the application registers them, and the decision made on first use.
struct DecisionWorld : TestDesktop {
    FakeDecisionEngine engine;
    FakeMouseTapEngine tapEngine;
    std::unique_ptr<SPMouseTap> tap;
    SPClickIntelligence::ResizeGripTest gripTest;
    std::unique_ptr<SPClickIntelligence> decision;

    DecisionWorld() : TestDesktop({.desktopFixture = "decision/desktop.json"}) {
        SPDefaultSettings::registerDefaults();
        session.defaults().setBool("AutoClickOn", true);
        SPResetTouchTracking();
        tap = std::make_unique<SPMouseTap>(&tapEngine);
        tap->setDelegate(&tapEngine);
        tap->start();
        engine.tap = tap.get();
    }
    ~DecisionWorld() {
        decision.reset();
        tap.reset();
    }

    SPClickIntelligence& intel() {
        if (!decision)
            decision = std::make_unique<SPClickIntelligence>(
                engine, [this](platform::Point p) { return gripTest && gripTest(p); });
        return *decision;
    }
    // The pointer comes to rest at a point: the dwell circle is centred there, which notes the
    // active application and forgets earlier activity.
    void restAt(platform::Point p) {
        tap->startDwellDetect();
        user().moveTo(p);
    }
    SPClickEvent::Ptr dwellEvent(platform::Point p) {
        return SPClickEvent::make(engine.selected, SPClickEventSource::Dwell, VXPoint(p), engine);
    }
    static platform::Dictionary entry(const char* bundleIdentifier) {
        return platform::Dictionary{{"bundleId", bundleIdentifier}};
    }
    void setApplicationList(std::vector<platform::Value> entries) {
        session.defaults().setObject("ApplicationList",
                                     platform::Value(platform::Array(entries.begin(), entries.end())));
    }
};
