#pragma once

#include "app/engine/SPMouseMonitoringDelegate.h"
#include "app/engine/SPMouseTapEngine.h"

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Writes down every report of the mouse tap, to the engine and to its delegate, in order.
// Reports named in `swallow` answer YES; `onEscape` runs inside the Escape report.
struct FakeMouseTapEngine : SPMouseTapEngine, SPMouseMonitoringDelegate {
    std::vector<std::string> log;
    std::set<std::string> swallow;
    std::function<void()> onEscape;

    bool note(const std::string& what) {
        log.push_back(what);
        return swallow.count(what.substr(0, what.find(' '))) > 0;
    }
    static std::string withFlag(const char* what, uint64_t flag) {
        char text[48];
        std::snprintf(text, sizeof text, "%s %#llx", what, static_cast<unsigned long long>(flag));
        return text;
    }

    bool mouseEventDuringOverride(platform::Event&, platform::EventType, const VXPoint&) override {
        return note("override");
    }
    bool escKeyPressed() override {
        const bool result = note("esc");
        if (onEscape) onEscape();
        return result;
    }
    bool modifierButtonDown(uint64_t flag) override { return note(withFlag("modDown", flag)); }
    bool modifierButtonPressed(uint64_t flag) override { return note(withFlag("modPressed", flag)); }
    bool modifierButtonUp(uint64_t flag) override { return note(withFlag("modUp", flag)); }
    void draggingSameButtonDown() override { note("sameButtonDown"); }
    void draggingOtherButtonDown() override { note("otherButtonDown"); }
    void userPerformedManualClick() override { note("userClick"); }
    void incrementStillpressCount() override { note("ownClick"); }
    void moveDetected() override { note("moveDetected"); }
    void restDetected() override { note("rest"); }
    void dwellDetected() override { note("dwell"); }
    static const char* named(SPActivityKind kind) {
        switch (kind) {
            case SPActivityKey: return "key";
            case SPActivityScroll: return "scroll";
            case SPActivityMoved: return "moved";
            case SPActivityButton: return "button";
            case SPActivityGesture: return "gesture";
            case SPActivityPenLeft: return "penLeft";
            case SPActivityKindCount: break;
        }
        return "?";
    }
    void activityDetectedSinceRest(SPActivityKind kind) override { note(std::string("since ") + named(kind)); }
    void activityDetected(SPActivityKind kind) override { note(std::string("activity ") + named(kind)); }
    void resetCountdown() override { note("countdown"); }
    void tapCreationFailed() override { note("tapFailed"); }

    void mouseDidMove() override { note("d.move"); }
    void mouseButtonWasPressed() override { note("d.pressed"); }
    void mouseButtonWasReleased() override { note("d.released"); }
    void mouseDidDwell() override { note("d.dwell"); }
    void mouseDidDwellIgnore() override { note("d.ignore"); }
};
