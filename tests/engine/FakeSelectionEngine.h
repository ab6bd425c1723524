#pragma once

#include "tests/engine/ClickTable.h"
#include "tests/engine/NotingMouseMonitor.h"

#include "VXKit/foundation/VXMessageTarget.h"
#include "app/engine/SPActionTarget.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickControl.h"
#include "app/engine/SPClickOptions.h"
#include "app/engine/SPDwellMachine.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPMouseMonitoring.h"
#include "app/engine/SPMouseTapState.h"
#include "app/engine/SPSelectionEngine.h"
#include "app/engine/SPSelectionGroup.h"
#include "app/engine/SPSelectionGroupDelegate.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

inline std::string describe(platform::Point p) {
    std::ostringstream text;  // not "(" + ...: g++ 12 warns falsely on that at -O3
    text << "(" << p.x << "," << p.y << ")";
    return text.str();
}

// The click machine as far as the model sees it: the group of every click, whose no-selection
// item is "No-Click", made on first request.
class FakeClickMachine : public SPSelectionGroup {
public:
    FakeClickMachine(Passkey key, SPSelectionEngine& engine) : SPSelectionGroup(key), engine_(engine) {}
    SPUniqueSelection* noSelectionObject() override {
        if (!noClick_) {
            noClick_ =
                std::make_unique<SPClick>(nullptr, "", *this, "No-Click", SPClickType::NoAction, nullptr, engine_);
        }
        return noClick_.get();
    }

private:
    SPSelectionEngine& engine_;
    std::unique_ptr<SPClick> noClick_;
};

// The engine around the model: a click machine with a few clicks of the click table, the
// modifier group, a real dwell machine, and a clicker, a tap and a delegate that write what
// reaches them into `log`.
class FakeSelectionEngine : public SPSelectionEngine,
                            public SPMouseTapState,
                            public SPClickControl,
                            public NotingMouseMonitor,
                            public SPActionTarget,
                            public SPSelectionGroupDelegate {
public:
    Log log;
    double dwelled = 1.0;
    bool dragging = false;
    std::unique_ptr<FakeClickMachine> machine = SPSelectionGroup::make<FakeClickMachine>(*this);
    SPModifierController modifiers;
    SPDwellMachine dwell{nullptr, this, this};
    // Engine operations sent by name, as the simple triggers send them.
    VXMessageTable engineMessages{"engine"};

    FakeSelectionEngine() {
        clicks_.make({"Release", "Click", "Drag", "Double-Click", "Mouse-Up", "Control-Release", "Control-Click",
                      "Control-Drag"});
        // Unlike the table's, without a drop.
        clicks_.makeOwn(
            {"Shift-Click", SPClickType::Click, SPMouseClicker::Operation::click, "", SPClickOptions::Shift});
        machine->setDelegate(this);
        engineMessages.add("toggleDrag", [this] { log.push_back("engine toggleDrag"); });
    }

    SPClick& click(const std::string& name) {
        SPClick* found = clickNamed(name);
        if (!found) throw std::invalid_argument("no click " + name);
        return *found;
    }
    std::string selectedName() const {
        auto* item = machine->selectedItem();
        return item ? item->name() : "(none)";
    }
    // Brings the dwell machine into a state and forgets what that logged.
    void reach(SPDwellMachine::State state) {
        dwell.start();
        if (state == SPDwellMachine::State::dwellDetect) dwell.mouseDidMove();
        log.clear();
    }

    // SPSelectionEngine
    SPClick* clickNamed(std::string_view name) override {
        if (SPClick* click = clicks_.find(name)) return click;
        return name == "No-Click" ? static_cast<SPClick*>(machine->noSelectionObject()) : nullptr;
    }
    SPModifierController& modifierController() override { return modifiers; }
    bool isDragging() const override { return dragging; }
    SPDwellMachine& dwellMachine() override { return dwell; }
    const SPMouseTapState& mouseTap() const override { return *this; }
    void performPopupClick(SPClick& click, platform::Point location) override {
        log.push_back("popup " + click.name() + " " + describe(location));
    }
    void movePointerTo(platform::Point location) override { log.push_back("move pointer to " + describe(location)); }

    // SPMouseTapState: a rest of `dwelled` seconds, and nothing else seen.
    double dwelledTime() const override { return dwelled; }
    bool tabletProximity() const override { return false; }
    uint64_t initialFingers() const override { return 0; }
    uint64_t minFingers() const override { return 0; }
    uint64_t maxFingers() const override { return 0; }
    platform::ProcessID initialActivePid() const override { return 0; }
    bool activitySinceRest(SPActivityKind) const override { return false; }
    uint64_t lastMovePid() const override { return 0; }

    // SPClickControl
    void performNextAction() override { log.push_back("performNextAction"); }
    void reallyPerformNextAction() override { log.push_back("reallyPerformNextAction"); }

    // The dwell machine's monitor: only the arming of the detections is of interest here.
    void note(const char* action) override {
        const std::string_view name(action);
        if (name == "startDwellDetect" || name == "startMoveDetect") log.push_back(std::string(name));
    }

    // SPActionTarget: the clicker
    bool performAction(std::string_view selector, SPClickEvent*) override {
        log.push_back("clicker " + std::string(selector));
        return true;
    }
    std::string description() const override { return "clicker"; }

    // SPSelectionGroupDelegate
    void willUseSelection(SPSelectionGroup&, SPSelectableAction& selection, SPClickEvent*) override {
        log.push_back("will " + selection.name());
    }
    void didUseSelection(SPSelectionGroup&, SPSelectableAction& selection, SPClickEvent*) override {
        log.push_back("did " + selection.name());
    }

private:
    TableClicks clicks_{this, *machine, *this};
};
