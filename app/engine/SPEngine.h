#pragma once

#include "VXKit/foundation/VXBlock.h"
#include "VXKit/foundation/VXBlockObserver.h"
#include "VXKit/foundation/VXMessageTarget.h"
#include "app/engine/SPActivityKind.h"
#include "app/engine/SPClickEventEngine.h"
#include "app/engine/SPClickIntelligenceEngine.h"
#include "app/engine/SPClickMachineEngine.h"
#include "app/engine/SPClickerEngine.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPMouseTapEngine.h"
#include "app/engine/SPNamedClicks.h"
#include "app/engine/SPObservedBool.h"
#include "app/engine/SPSelectionEngine.h"
#include "app/engine/SPSelectionGroupDelegate.h"
#include "app/engine/SPSymbolEngine.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/TimerHandle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SPAnimationController;
class SPClick;
class SPClickCounts;
class SPClickEvent;
class SPClickIntelligence;
class SPClickMachine;
class SPDwellMachine;
class SPEngineDelegate;
class SPMouseClicker;
class SPMouseTap;
class SPMouseTapState;
class SPPopupClickMenu;
class SPShortcuts;
class SPSymbolController;
class SPTriggerable;
namespace platform {
class RunLoopObserver;
class Timer;
}  // namespace platform

// The click engine: builds every part (decision, feedback, click machine, mouse tap, dwell
// machine, modifier group, clicker, pop-up click menu, shortcuts) and the click table, holds the
// shared state (locks, held drag, pointer in the clicks panel or an activation area, hold,
// counts) and offers the operations through which the interface drives clicking. Each part
// reports back through its narrow interface, which the engine implements. What the tap reports
// from its callback (a rest began, the pointer left the move circle) only takes notes; the
// countdown follows them at the end of the run-loop pass.
//
// Observable keys: "lockCurrentClick", "holdDrag", "lockModifier", "mouseInPanel",
// "mouseInActivationArea", "override", "stillpressOn", "lastClickedPid", and the counts
// "stillpressCount" and "manualClickCount". Main thread.
class SPEngine : public platform::Observable,
                 public SPMouseTapEngine,
                 public SPSelectionEngine,
                 public SPClickerEngine,
                 public SPClickEventEngine,
                 public SPClickIntelligenceEngine,
                 public SPClickMachineEngine,
                 public SPSymbolEngine,
                 public SPSelectionGroupDelegate {
public:
    // One entry of the click table, in the order the table was made.
    struct Entry {
        std::string name;
        SPTriggerable* object;
    };

    // Made on first use. The settings must be registered first.
    static SPEngine& sharedInstance();
    static bool hasSharedInstance();
    // Ends the shared engine (before the session whose clock and services it uses ends).
    static void destroySharedInstance();

    SPEngine();
    ~SPEngine() override;
    SPEngine(const SPEngine&) = delete;
    SPEngine& operator=(const SPEngine&) = delete;

    // Construction and parameters.
    void setParams();
    // Once, when the interface has started: the parameters, then the on/off state.
    void start();
    bool isStarted() const { return started_; }
    SPClick* defaultClick();
    void selectDefaultClick();
    // "DefaultClick" is 0: resting clicks "Click" unless another click is chosen; otherwise the
    // default click is "No-Click".
    bool defaultClickIsClick() const;

    // Parts and the table.
    std::shared_ptr<SPEngineDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<SPEngineDelegate> delegate) { delegate_ = std::move(delegate); }
    SPMouseTap& tap() const { return *tap_; }
    SPDwellMachine& dwellMachine() override { return *dwellMachine_; }
    SPClickMachine& clickMachine() const { return *clickMachine_; }
    SPClickIntelligence& intel() const override { return *intel_; }
    SPModifierController& modifierController() override { return modifierController_; }
    SPPopupClickMenu& popupsController() const { return *popups_; }
    SPShortcuts& shortcuts() const { return *shortcuts_; }
    SPAnimationController& animWindowController() const { return *animation_; }
    const std::vector<Entry>& clictionary() const { return clictionary_; }
    // The entry of that name; nullptr when the table has none.
    SPTriggerable* entryNamed(std::string_view name) const;
    SPClick* clickNamed(std::string_view name) override;
    SPClick* selectedClick() const override;
    // The twelve clicks the engine and the click machine choose by themselves.
    const SPNamedClicks& namedClicks() const override { return named_; }

    // Shared state.
    bool lockCurrentClick() const override { return lockCurrentClick_; }
    void setLockCurrentClick(bool lock) { setValueForKey("lockCurrentClick", lockCurrentClick_, lock); }
    bool lockModifier() const override { return lockModifier_; }
    void setLockModifier(bool lock) { setValueForKey("lockModifier", lockModifier_, lock); }
    bool holdDrag() const override { return holdDrag_; }
    void setHoldDrag(bool hold) override { setValueForKey("holdDrag", holdDrag_, hold); }
    bool mouseInPanel() const override { return mouseInPanel_; }
    // Redraws the overlay too: the symbol at the pointer hides over the panel's buttons.
    void setMouseInPanel(bool in);
    bool mouseInActivationArea() const { return mouseInActivationArea_; }
    void setMouseInActivationArea(bool in) { setValueForKey("mouseInActivationArea", mouseInActivationArea_, in); }
    bool override() const override { return override_; }
    void setOverride(bool held) { setValueForKey("override", override_, held); }
    platform::ProcessID lastClickedPid() const { return lastClickedPid_; }
    void setLastClickedPid(platform::ProcessID pid) { setValueForKey("lastClickedPid", lastClickedPid_, pid); }
    uint64_t modifiersDown() const override { return modifiersDown_; }
    bool isDragging() const override;
    bool isDwellDetecting() const;
    // The clicks panel's window frame (screen coordinates) while it shows: a dwell becomes a
    // panel-button click only there.
    void setClicksPanelFrame(std::optional<platform::Rect> frame) { clicksPanelFrame_ = frame; }
    const std::optional<platform::Rect>& clicksPanelFrame() const override { return clicksPanelFrame_; }

    // The value of one of the observable keys above, for bindings that reach the engine through
    // their owner ("owner.engine.stillpressOn"); null for any other key.
    platform::Value valueForKey(std::string_view key) const;

    // Counts.
    uint64_t stillpressCount() const;
    uint64_t manualClickCount() const;
    SPClickCounts& clickCounts() const { return *counts_; }
    void saveClickCounts();
    void resetClickCounts();

    // Switching on and off.
    bool stillpressOn() const override;
    void setStillpressOn(bool on);
    // The same from the main queue: for callers that may be inside a drop.
    void setStillpressOnLater(bool on) override;
    void turnStillpressOnFromPanel();
    void handleEnabledChange();
    void updateStatusItem();
    bool clickIsExpected();
    void adjustCountdownAnimation();

    // Keys, modifiers and drags.
    bool modifierKeyActionIsAllowed();
    bool fnKeyActionIsAllowed() const;
    void dispenseAction(uint64_t flag);
    void fnKeyAction();
    void toggleDragWithHold(bool hold);
    void toggleDrag() { toggleDragWithHold(false); }
    void toggleHeldDrag() { toggleDragWithHold(true); }
    void popupWillAppear();
    // The global shortcut of that entry is about to act: the pending key reset keeps the
    // selection, and a shortcut other than the lock's own ends the lock.
    void shortcutWillFire(std::string_view identifier);

    // SPMouseTapEngine
    bool mouseEventDuringOverride(platform::Event& event, platform::EventType type, const VXPoint& location) override;
    bool escKeyPressed() override;
    bool modifierButtonDown(uint64_t flag) override;
    bool modifierButtonPressed(uint64_t flag) override;
    bool modifierButtonUp(uint64_t flag) override;
    void draggingSameButtonDown() override;
    void draggingOtherButtonDown() override;
    void userPerformedManualClick() override;
    void incrementStillpressCount() override;
    void moveDetected() override;
    void restDetected() override;
    void dwellDetected() override;
    void activityDetectedSinceRest(SPActivityKind kind) override;
    void activityDetected(SPActivityKind kind) override;
    void resetCountdown() override;
    void pointerMoved(platform::Point location) override;
    void tapCreationFailed() override;

    // SPSelectionEngine, SPClickEventEngine and SPClickIntelligenceEngine
    const SPMouseTapState& mouseTap() const override;

    // SPSelectionEngine
    void performPopupClick(SPClick& click, platform::Point flippedLocation) override;
    void movePointerTo(platform::Point flippedLocation) override;

    // SPClickerEngine and SPClickEventEngine
    bool canQuickDragWithEvent(const SPClickEvent& event) override;
    bool didQuickDragWithEvent(SPClickEvent& event) override;
    void eventIsComplete(SPClickEvent& event) override;
    void eventIsCancelled(SPClickEvent& event, std::string_view reason) override;

    // SPClickMachineEngine
    SPSelectionEngine& selectionEngine() override { return *this; }
    SPClickEventEngine& clickEventEngine() override { return *this; }
    bool isMouseActiveInPopup() const override;

    // SPSelectionGroupDelegate
    void willUseSelection(SPSelectionGroup& group, SPSelectableAction& selection, SPClickEvent* object) override;
    void didUseSelection(SPSelectionGroup& group, SPSelectableAction& selection, SPClickEvent* object) override;

protected:
    // "clickCounts" is the counts object, whose changes the engine's count keys follow.
    platform::Observable* observableForKey(std::string_view key) override;

private:
    // The countdown is to be judged again, at the end of this pass.
    void countdownOutOfDate();
    void buildClickTable();
    void addEntry(std::string name, SPTriggerable* object);
    SPClick& requireClick(std::string_view name);
    void observeChanges();
    void bindPopupStyle();
    void selectedClickChanged();
    // The selected click's symbol beside the pointer, or none (the default click, a drag, off).
    void showClickSymbol();
    void currentModifierChanged();
    void defaultClickChanged();
    void lockCurrentClickChanged();
    void handleMouseInActivationArea();
    void dragWasLocked();
    void resetSelectionAfterActivity();
    void showUnderlay(int style);
    // Whether a quick tap of the modifier will select it (the tests of dispenseAction).
    bool tapWillSelectModifier(uint64_t flag);
    // Runs the block on the main queue (after `delay`) unless the engine has gone by then.
    void later(VXBlock block, double delay = -1);

    static std::unique_ptr<SPEngine> shared_;
    static bool constructing_;

    // "AutoClickOn", followed: first, so that it is up to date for every observer of the setting
    // the engine and its parts make.
    SPObservedBool stillpressOn_{SPPrefsKey::AutoClickOn};
    std::shared_ptr<SPEngineDelegate> delegate_;
    std::unique_ptr<SPClickCounts> counts_;
    std::unique_ptr<SPClickIntelligence> intel_;
    std::unique_ptr<SPAnimationController> animation_;
    std::unique_ptr<SPSymbolController> symbols_;
    std::unique_ptr<SPClickMachine> clickMachine_;
    std::unique_ptr<SPMouseTap> tap_;
    std::unique_ptr<SPDwellMachine> dwellMachine_;
    SPModifierController modifierController_;
    std::unique_ptr<SPMouseClicker> clicker_;
    // The click table's objects; they reference the click machine and the clicker.
    std::vector<std::unique_ptr<SPTriggerable>> ownedEntries_;
    std::vector<Entry> clictionary_;
    VXMessageTable messages_{"engine"};
    std::unique_ptr<SPPopupClickMenu> popups_;
    std::unique_ptr<SPShortcuts> shortcuts_;

    SPNamedClicks named_;
    SPClick* previousClick_ = nullptr;
    bool started_ = false;
    bool lockCurrentClick_ = false;
    bool holdDrag_ = false;
    bool lockModifier_ = false;
    bool mouseInPanel_ = false;
    bool mouseInActivationArea_ = false;
    bool override_ = false;
    bool hasDwelled_ = false;
    bool hasMovedSinceAction_ = false;
    bool countdownOutOfDate_ = false;
    std::shared_ptr<platform::RunLoopObserver> passEnd_;
    bool gotShortcut_ = false;
    uint64_t modifiersDown_ = 0;
    uint64_t actedOnModifier_ = 0;
    platform::ProcessID lastClickedPid_ = 0;
    std::shared_ptr<SPClickEvent> lastDragStartEvent_;
    std::shared_ptr<SPClickEvent> lastSingleClickEvent_;
    // The drop a switch-off waits for: clicking goes off when it completes.
    std::shared_ptr<SPClickEvent> switchOffDrop_;
    platform::TimerHandle activationTimer_;
    std::optional<platform::Rect> clicksPanelFrame_;
    // Lets queued blocks find out that the engine has gone.
    platform::WeakSelf<SPEngine> self_{this};
    // Last: they end before anything they reach.
    std::vector<VXBlockObserver> observers_;
    std::vector<platform::Observation> observations_;
};
