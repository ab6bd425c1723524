#include "app/engine/SPEngine.h"
#include "app/engine/SPEngineObserver.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXKeyPresser.h"
#include "VXKit/foundation/VXObserve.h"
#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXState.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "VXKit/foundation/VXTimer.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPAnimationController.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickCounts.h"
#include "app/engine/SPClickIntelligence.h"
#include "app/engine/SPClickMachine.h"
#include "app/engine/SPClickOptions.h"
#include "app/engine/SPDwellMachine.h"
#include "app/engine/SPEngineDelegate.h"
#include "app/engine/SPFlagSelection.h"
#include "app/engine/SPKeyedSelection.h"
#include "app/engine/SPModifierFlags.h"
#include "app/engine/SPMouseClicker.h"
#include "app/engine/SPMouseTap.h"
#include "app/engine/SPPopupClickMenu.h"
#include "app/engine/SPPrefs.h"
#include "app/engine/SPResizeGripDetector.h"
#include "app/engine/SPShortcuts.h"
#include "app/engine/SPSimpleTrigger.h"
#include "app/engine/SPSoundController.h"
#include "app/engine/SPSymbolController.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Cursor.h"

#include <stdexcept>

namespace {

namespace O = SPClickOptions;
using T = SPClickType;
using K = SPPrefsKey;
using X = SPExtraPrefsKey;

namespace {
// The engine taps the session's events and reads its settings.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::engine,
                                                              [] { SPEngine::destroySharedInstance(); }};
}  // namespace

// The clicker's operations.
constexpr const char* kClick = SPMouseClicker::Operation::click;
constexpr const char* kDouble = SPMouseClicker::Operation::doubleClick;
constexpr const char* kTriple = SPMouseClicker::Operation::tripleClick;
constexpr const char* kDragBegin = SPMouseClicker::Operation::dragBegin;
constexpr const char* kDragEnd = SPMouseClicker::Operation::dragEnd;

struct ClickRow {
    const char* name;
    T type;
    const char* selector;  // "" posts nothing
    const char* drop;      // "" none
    uint64_t options;
};

// The clicks of the table, in the order they are made: a drop precedes the clicks that name it.
constexpr ClickRow kClickRows[] = {
    {"Double-Click", T::DoubleClick, kDouble, "", 0},
    {"Triple-Click", T::TripleClick, kTriple, "", 0},
    {"Release", T::DragEnd, kDragEnd, "", 0},
    {"Click", T::Click, kClick, "Release", 0},
    {"Drag", T::DragBegin, kDragBegin, "Release", 0},
    {"HeldDrag", T::DragBegin, kDragBegin, "Release", O::HeldDrag},
    {"Denied", T::NoAction, "", "", 0},
    {"Popup", T::NoAction, "", "", 0},
    {"Abandon-Drag", T::DragEnd, "", "", 0},
    {"Quick-Drag", T::DragBegin, "", "", 0},
    {"Mouse-Up", T::MouseUp, "", "", 0},
    {"PopupButtonClick", T::PopupButtonClick, kClick, "", 0},
    {"PanelButtonClick", T::Click, kClick, "", O::PanelButton},
    {"Auto-Release", T::DragEnd, kDragEnd, "", O::Automatic},
    {"Auto-Drag", T::DragBegin, kDragBegin, "Auto-Release", O::Automatic},
    {"Control-Release", T::DragEnd, kDragEnd, "", O::Control},
    {"Control-Click", T::Click, kClick, "Control-Release", O::Control},
    {"Control-Drag", T::DragBegin, kDragBegin, "Control-Release", O::Control},
    {"Option-Release", T::DragEnd, kDragEnd, "", O::Option},
    {"Option-Click", T::Click, kClick, "Option-Release", O::Option},
    {"Option-Drag", T::DragBegin, kDragBegin, "Option-Release", O::Option},
    {"Command-Release", T::DragEnd, kDragEnd, "", O::Command},
    {"Command-Click", T::Click, kClick, "Command-Release", O::Command},
    {"Command-Drag", T::DragBegin, kDragBegin, "Command-Release", O::Command},
    {"Shift-Release", T::DragEnd, kDragEnd, "", O::Shift},
    {"Shift-Click", T::Click, kClick, "Shift-Release", O::Shift},
    {"Shift-Drag", T::DragBegin, kDragBegin, "Shift-Release", O::Shift},
    {"Drag-With-Copy-Release", T::DragEnd, kDragEnd, "", O::Copy},
    {"Drag-With-Copy", T::DragBegin, kDragBegin, "Drag-With-Copy-Release", 0},
    {"Drag-With-Paste-Release", T::DragEnd, kDragEnd, "", O::Paste},
    {"Drag-With-Paste", T::DragBegin, kDragBegin, "Drag-With-Paste-Release", 0},
    {"Drag-With-Cut-Release", T::DragEnd, kDragEnd, "", O::Cut},
    {"Drag-With-Cut", T::DragBegin, kDragBegin, "Drag-With-Cut-Release", 0},
    {"Click-With-Cut", T::Click, kClick, "Drag-With-Cut-Release", O::Cut},
    {"Click-With-Copy", T::Click, kClick, "Drag-With-Copy-Release", O::Copy},
    {"Click-With-Paste", T::Click, kClick, "Drag-With-Paste-Release", O::Paste},
    {"Double-Click-With-Cut", T::DoubleClick, kDouble, "", O::Cut},
    {"Double-Click-With-Copy", T::DoubleClick, kDouble, "", O::Copy},
    {"Double-Click-With-Paste", T::DoubleClick, kDouble, "", O::Paste},
    {"Triple-Click-With-Cut", T::TripleClick, kTriple, "", O::Cut},
    {"Triple-Click-With-Copy", T::TripleClick, kTriple, "", O::Copy},
    {"Triple-Click-With-Paste", T::TripleClick, kTriple, "", O::Paste},
};

// The clicks the engine and the click machine choose by themselves, by the name of their entry.
struct NamedClickRow {
    const char* name;
    SPClick* SPNamedClicks::*click;
};

constexpr NamedClickRow kNamedClickRows[] = {
    {"HeldDrag", &SPNamedClicks::heldDragClick},
    {"Drag", &SPNamedClicks::dragClick},
    {"Mouse-Up", &SPNamedClicks::mouseUpClick},
    {"Abandon-Drag", &SPNamedClicks::abandonDragClick},
    {"Denied", &SPNamedClicks::deniedClick},
    {"Popup", &SPNamedClicks::popupClick},
    {"Quick-Drag", &SPNamedClicks::quickDragClick},
    {"Click", &SPNamedClicks::clickClick},
    {"No-Click", &SPNamedClicks::noClickClick},
    {"PopupButtonClick", &SPNamedClicks::popupButtonClick},
    {"PanelButtonClick", &SPNamedClicks::panelButtonClick},
    {"Auto-Drag", &SPNamedClicks::autoDragClick},
};

// The simple triggers of the table: the entry, and the engine operation it sends by name.
struct TriggerRow {
    const char* name;
    const char* selector;
    void (SPEngine::*operation)();
};

constexpr TriggerRow kTriggerRows[] = {
    {"Drag-Toggle", "toggleDrag", &SPEngine::toggleDrag},
    {"HeldDrag-Toggle", "toggleHeldDrag", &SPEngine::toggleHeldDrag},
    {"FnEquiv", "fnKeyAction", &SPEngine::fnKeyAction},
};

// The modifiers a switch-off no longer counts as held: shift, control, option and command.
constexpr uint64_t kHeldModifiers = platform::kEventFlagMaskShortcutModifiers;
// A key press resets the selection this long after it, unless a shortcut fired meanwhile.
constexpr double kKeyResetDelay = 0.1;

bool axEnabled() { return VXUniversalAccessHelper::sharedInstance().isAxEnabled(); }

platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

std::optional<std::string> anyName(const std::set<std::string>& names) {
    if (names.empty()) return std::nullopt;
    return *names.begin();
}

}  // namespace

std::unique_ptr<SPEngine> SPEngine::shared_;
bool SPEngine::constructing_ = false;

SPEngine& SPEngine::sharedInstance() {
    platform::assertMainThread();
    if (!shared_) {
        if (constructing_) throw std::logic_error("the engine is being made: its parts must not ask for it");
        constructing_ = true;
        try {
            shared_ = std::make_unique<SPEngine>();
        } catch (...) {
            constructing_ = false;
            throw;
        }
        constructing_ = false;
    }
    return *shared_;
}

bool SPEngine::hasSharedInstance() { return shared_ != nullptr; }

void SPEngine::setMouseInPanel(bool in) {
    setValueForKey("mouseInPanel", mouseInPanel_, in);
    if (animation_) animation_->animView().setNeedsDisplay();
}

void SPEngine::destroySharedInstance() {
    platform::assertMainThread();
    shared_.reset();
    SPSoundController::destroySharedInstance();
}

SPEngine::SPEngine() {
    addDependentKey("stillpressCount", {"clickCounts.stillpressCount"});
    addDependentKey("manualClickCount", {"clickCounts.manualClickCount"});
    if (!axEnabled()) defaults().setBool(SPPrefsKeyName(K::AutoClickOn), false);
    counts_ = std::make_unique<SPClickCounts>();
    counts_->loadClickCounts();
    SPSoundController::sharedInstance();
    intel_ =
        std::make_unique<SPClickIntelligence>(*this, [](platform::Point p) { return SPIsResizeGripAtPoint(p.x, p.y); });
    animation_ = std::make_unique<SPAnimationController>();
    symbols_ = std::make_unique<SPSymbolController>(*animation_, *this);
    clickMachine_ = SPSelectionGroup::make<SPClickMachine>(*this);
    clickMachine_->setDelegate(this);
    tap_ = std::make_unique<SPMouseTap>(this);
    dwellMachine_ = std::make_unique<SPDwellMachine>(tap_.get(), tap_.get(), clickMachine_.get());
    tap_->setDelegate(dwellMachine_.get());
    clicker_ = SPMouseClicker::leftClicker(modifierController_, *tap_, *this);
    buildClickTable();
    observeChanges();
    popups_ = SPPopupClickMenu::make(*this);
    bindPopupStyle();
    shortcuts_ = std::make_unique<SPShortcuts>(*this);
    shortcuts_->setupHotKeys();
    passEnd_ = platform::RunLoopObserver::makeScheduled([this] {
        if (!countdownOutOfDate_) return;
        countdownOutOfDate_ = false;
        adjustCountdownAnimation();
    });
    platform::RunLoop::main().addObserver(passEnd_, platform::RunLoopMode::Common);
    // Until start, the tap must not run with parameters nobody set.
    setParams();
}

SPEngine::~SPEngine() {
    passEnd_->invalidate();
    observations_.clear();
    observers_.clear();
    dwellMachine_->setActive(false);
}

void SPEngine::addEntry(std::string name, SPTriggerable* object) { clictionary_.push_back({std::move(name), object}); }

SPClick& SPEngine::requireClick(std::string_view name) {
    SPClick* click = clickNamed(name);
    if (!click) throw std::logic_error("the click table has no " + std::string(name));
    return *click;
}

void SPEngine::buildClickTable() {
    addEntry("No-Click", clickMachine_->noSelectionObject());
    for (const ClickRow& row : kClickRows) {
        const bool posts = *row.selector != '\0';
        SPClick* drop = *row.drop ? &requireClick(row.drop) : nullptr;
        auto click = std::make_unique<SPClick>(posts ? clicker_.get() : nullptr, row.selector, *clickMachine_, row.name,
                                               row.type, drop, *this);
        if (row.options) click->setOptions(row.options);
        addEntry(row.name, click.get());
        ownedEntries_.push_back(std::move(click));
    }
    for (const NamedClickRow& row : kNamedClickRows) named_.*row.click = &requireClick(row.name);

    auto own = [this](std::string name, std::unique_ptr<SPTriggerable> object) {
        addEntry(std::move(name), object.get());
        ownedEntries_.push_back(std::move(object));
    };
    own("Lock", std::make_unique<SPKeyedSelection>(
                    "Lock", *this, "lockCurrentClick", [this] { return lockCurrentClick(); },
                    [this](bool lock) { setLockCurrentClick(lock); }));
    own("On-Off", std::make_unique<SPKeyedSelection>(
                      "On-Off", *this, "stillpressOn", [this] { return stillpressOn(); },
                      [this](bool on) { setStillpressOn(on); }));
    for (const TriggerRow& row : kTriggerRows) {
        messages_.add(row.selector, [this, operation = row.operation] { (this->*operation)(); });
        own(row.name, std::make_unique<SPSimpleTrigger>(row.name, &messages_, row.selector, *this));
    }
    const std::pair<const char*, uint64_t> toggles[] = {
        {"ToggleControl", SPModifierFlags::Control},
        {"ToggleOption", SPModifierFlags::Option},
        {"ToggleShift", SPModifierFlags::Shift},
        {"ToggleCommand", SPModifierFlags::Command},
    };
    for (const auto& [name, mask] : toggles)
        own(name, std::make_unique<SPFlagSelection>(name, mask, modifierController_));
}

SPTriggerable* SPEngine::entryNamed(std::string_view name) const {
    platform::assertMainThread();
    for (const Entry& entry : clictionary_)
        if (entry.name == name) return entry.object;
    return nullptr;
}

SPClick* SPEngine::clickNamed(std::string_view name) { return dynamic_cast<SPClick*>(entryNamed(name)); }

SPClick* SPEngine::selectedClick() const { return clickMachine_->selectedClick(); }

void SPEngine::observeChanges() {
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    auto onChange = [this](VXBlock block, platform::Observable& object, const std::string& keyPath) {
        VXBlockObserver observer(std::move(block));
        observer.observe(object, keyPath);
        observers_.push_back(std::move(observer));
    };
    for (SPPrefsKey key : {K::DwellTimeSeconds, K::DwellDistancePixels, K::MoveDistancePixels})
        onChange([this] { setParams(); }, controller, SPPrefsKeyPath(key));
    onChange(
        [this] {
            willChangeValueForKey("stillpressOn");
            didChangeValueForKey("stillpressOn");
            handleEnabledChange();
        },
        controller, SPPrefsKeyPath(K::AutoClickOn));
    onChange(
        [this] {
            if (holdDrag()) dragWasLocked();
        },
        *this, "holdDrag");
    onChange(
        [this] {
            updateStatusItem();
            if (!axEnabled() && stillpressOn()) {
                if (delegate_) delegate_->warnAX();
                setStillpressOn(false);
            }
        },
        VXUniversalAccessHelper::sharedInstance(), "axEnabled");
    onChange([this] { defaultClickChanged(); }, controller, SPPrefsKeyPath(K::DefaultClick));
    onChange([this] { lockCurrentClickChanged(); }, *this, "lockCurrentClick");
    onChange([this] { handleMouseInActivationArea(); }, *this, "mouseInActivationArea");
    onChange([this] { selectedClickChanged(); }, *clickMachine_, "selectedItem");
    onChange([this] { currentModifierChanged(); }, modifierController_, "flags");
}

void SPEngine::bindPopupStyle() {
    // The pop-up's look follows its settings, at once and after every change.
    VXBlockObserver observer([this] {
        popups_->setPopupSize(SPPrefs::numberValue(K::PopupsSize));
        popups_->setPopupUnder(SPPrefs::boolValue(K::PopupsUnderneath));
    });
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    observer.observe(controller, SPPrefsKeyPath(K::PopupsSize));
    observer.observe(controller, SPPrefsKeyPath(K::PopupsUnderneath));
    observer.runBlock();
    observers_.push_back(std::move(observer));
}

void SPEngine::later(VXBlock block, double delay) {
    VXBlock guarded = [self = self_.weak(), block = std::move(block)] {
        if (self.get()) block();
    };
    if (delay < 0) {
        VXDispatchAsyncMain(std::move(guarded));
    } else {
        VXDispatchAfterMain(std::move(guarded), delay);
    }
}

// ---- Construction and parameters

void SPEngine::setParams() {
    platform::assertMainThread();
    // The ranges of the settings' rows keep these safe: a dwell long enough to rest for, a dwell
    // circle of no negative radius, a move radius of at least 0.
    tap_->setDwellTime(SPPrefs::numberValue(K::DwellTimeSeconds));
    tap_->setDwellRadius(static_cast<float>(SPPrefs::numberValue(K::DwellDistancePixels)));
    tap_->setMoveRadius(static_cast<float>(SPPrefs::numberValue(K::MoveDistancePixels)) - 1.0f);
}

void SPEngine::start() {
    platform::assertMainThread();
    started_ = true;
    setParams();
    handleEnabledChange();
}

SPClick* SPEngine::defaultClick() { return defaultClickIsClick() ? named_.clickClick : named_.noClickClick; }

void SPEngine::selectDefaultClick() {
    platform::assertMainThread();
    SPClick* click = defaultClick();
    if (clickMachine_->selectedItem() != click) click->select();
}

bool SPEngine::defaultClickIsClick() const { return SPPrefs::integerValue(K::DefaultClick) == 0; }

bool SPEngine::isDragging() const { return clickMachine_->isDragging(); }

bool SPEngine::isDwellDetecting() const {
    platform::assertMainThread();
    return dwellMachine_->isIn(SPDwellMachine::State::dwellDetect);
}

platform::Observable* SPEngine::observableForKey(std::string_view key) {
    return key == "clickCounts" ? counts_.get() : nullptr;
}

platform::Value SPEngine::valueForKey(std::string_view key) const {
    platform::assertMainThread();
    const std::pair<std::string_view, bool> flags[] = {
        {"lockCurrentClick", lockCurrentClick_},
        {"holdDrag", holdDrag_},
        {"lockModifier", lockModifier_},
        {"mouseInPanel", mouseInPanel_},
        {"mouseInActivationArea", mouseInActivationArea_},
        {"override", override_},
        {"stillpressOn", stillpressOn()},
    };
    for (const auto& [name, on] : flags)
        if (key == name) return on;
    if (key == "lastClickedPid") return static_cast<int64_t>(lastClickedPid_);
    if (key == "stillpressCount") return static_cast<int64_t>(stillpressCount());
    if (key == "manualClickCount") return static_cast<int64_t>(manualClickCount());
    return {};
}

uint64_t SPEngine::stillpressCount() const { return counts_->stillpressCount(); }
uint64_t SPEngine::manualClickCount() const { return counts_->manualClickCount(); }
void SPEngine::saveClickCounts() { counts_->saveClickCounts(); }
void SPEngine::resetClickCounts() { counts_->resetClickCounts(); }
void SPEngine::userPerformedManualClick() { counts_->userPerformedManualClick(); }
void SPEngine::incrementStillpressCount() { counts_->incrementStillpressCount(); }

const SPMouseTapState& SPEngine::mouseTap() const { return *tap_; }

// ---- Switching on and off

// Off already while a switch-off waits for its drop: nothing more is clicked meanwhile.
bool SPEngine::stillpressOn() const { return stillpressOn_.value() && !switchOffDrop_; }

void SPEngine::setStillpressOn(bool on) {
    platform::assertMainThread();
    if (on) {
        if (stillpressOn()) return;
        if (switchOffDrop_) {
            // Asked for again before the drop was posted: clicking stays on.
            switchOffDrop_.reset();
            return;
        }
        if (axEnabled()) {
            defaults().setBool(SPPrefsKeyName(K::AutoClickOn), true);
            if (!SPPrefs::boolValue(K::SP2HasRunTutorial))
                later([this] {
                    if (delegate_) delegate_->needsTutorial();
                });
        } else {
            later([this] {
                if (delegate_) delegate_->needsAX();
            });
        }
        return;
    }
    if (!stillpressOn()) return;
    // The drop is performed here, once, and not through the click pipeline, which refuses
    // everything without permission and would leave the press held. Its release is posted from
    // the click queue: clicking goes off once it has been, so that the drop comes first, as with
    // every other end of a drag.
    SPClickEvent::Ptr drop = clickMachine_->performDropNow();
    if (drop && drop->actualClick() && drop->actualClick()->target()) {
        switchOffDrop_ = std::move(drop);
        return;
    }
    defaults().setBool(SPPrefsKeyName(K::AutoClickOn), false);
}

void SPEngine::setStillpressOnLater(bool on) {
    platform::assertMainThread();
    later([this, on] { setStillpressOn(on); });
}

void SPEngine::turnStillpressOnFromPanel() {
    platform::assertMainThread();
    if (!stillpressOn()) setStillpressOn(true);
}

void SPEngine::handleEnabledChange() {
    platform::assertMainThread();
    updateStatusItem();
    // The hot keys exist from the engine's making on and follow every switch, started or not.
    if (shortcuts_) shortcuts_->registerHotKeys();
    // Before start the tap would run with whatever it was made with; start applies the state.
    if (!started_) return;
    if (stillpressOn()) {
        if (clickMachine_->isNoSelection()) selectDefaultClick();
        // A click chosen while clicking was off shows now.
        later([this] { showClickSymbol(); });
        SPResetTouchTracking();
        dwellMachine_->setActive(true);
    } else {
        popups_->cancelPopup();
        // Whoever wrote the setting, a pressed drag is released before clicking stops.
        clickMachine_->performDropNow();
        tap_->setDragType(0);
        clickMachine_->setNextDrop(nullptr);
        setLockCurrentClick(false);
        animation_->stopFlashAnimation();
        animation_->stopCountdownAnimation();
        modifierController_.setNoSelection();
        modifierButtonUp(kHeldModifiers);
        symbols_->clearAll();
        SPResetTouchTracking();
        dwellMachine_->setActive(false);
        named_.noClickClick->select();
    }
}

void SPEngine::updateStatusItem() {
    platform::assertMainThread();
    VXStatusItemController::sharedInstance().setEnabled(axEnabled() && stillpressOn());
}

void SPEngine::handleMouseInActivationArea() {
    activationTimer_.reset();
    if (!mouseInActivationArea_) return;
    VXStatusItemController& item = VXStatusItemController::sharedInstance();
    if (!item.ready() || item.override() || stillpressOn()) return;
    activationTimer_ = VXTimer::scheduledTimerWithTimeInterval(
        SPPrefs::numberValue(K::ActivationInterval),
        [self = self_.weak()] {
            SPEngine* engine = self.get();
            if (!engine) return;
            const bool wasOn = engine->stillpressOn();
            engine->setStillpressOn(true);
            // Only a switch that happened is heard.
            if (!wasOn && engine->stillpressOn())
                SPSoundController::sharedInstance().playSoundForClickType(SPSoundController::kHoverOnSlot);
        },
        false);
}

bool SPEngine::clickIsExpected() {
    platform::assertMainThread();
    SPClick* selected = selectedClick();
    return stillpressOn() && selected && (selected->type() != T::NoAction || selected == named_.popupClick) &&
           !intel_->activeAppIsBlocked() && !override_ && !holdDrag_ && axEnabled();
}

void SPEngine::adjustCountdownAnimation() {
    platform::assertMainThread();
    if (clickIsExpected() && !hasDwelled_ && hasMovedSinceAction_) {
        animation_->doCountdownAnimation();
    } else {
        animation_->stopCountdownAnimation();
    }
}

void SPEngine::countdownOutOfDate() {
    countdownOutOfDate_ = true;
    passEnd_->schedule();
}

void SPEngine::moveDetected() {
    platform::assertMainThread();
    hasMovedSinceAction_ = true;
    countdownOutOfDate();
}

void SPEngine::restDetected() {
    platform::assertMainThread();
    hasDwelled_ = false;
    countdownOutOfDate();
}

void SPEngine::dwellDetected() {
    platform::assertMainThread();
    hasDwelled_ = true;
    animation_->stopCountdownAnimation();
}

void SPEngine::activityDetectedSinceRest(SPActivityKind kind) {
    platform::assertMainThread();
    if (kind != SPActivityKey) animation_->hideCountdownAnimation();
}

void SPEngine::resetCountdown() { animation_->resetCountdown(); }

void SPEngine::pointerMoved(platform::Point location) { animation_->pointerDidMove(location); }

void SPEngine::tapCreationFailed() { setStillpressOnLater(false); }

void SPEngine::defaultClickChanged() {
    if (!stillpressOn()) return;
    // Only the two default clicks follow the setting; whatever else was chosen stays.
    SPClick* selected = selectedClick();
    if (selected == named_.clickClick || selected == named_.noClickClick) selectDefaultClick();
}

void SPEngine::lockCurrentClickChanged() {
    if (lockCurrentClick_) {
        setLockModifier(true);
        showUnderlay(2);
        return;
    }
    modifierController_.setNoSelection();
    if (stillpressOn()) selectDefaultClick();
}

void SPEngine::showUnderlay(int style) {
    symbols_->displayUnderlayName(anyName(modifierController_.flagNames()), style);
}

void SPEngine::selectedClickChanged() {
    SPClick* selected = selectedClick();
    if (!selected) return;
    adjustCountdownAnimation();
    if (selected->type() != T::Click && lockModifier_ && !lockCurrentClick_) {
        setLockModifier(false);
        showUnderlay(0);
    }
    later([this] { showClickSymbol(); });
}

void SPEngine::showClickSymbol() {
    SPClick* click = selectedClick();
    // Nothing shows while clicking is off: no tap reports the pointer's moves then, and a symbol
    // would stand where the pointer was.
    const bool silent = !click || !stillpressOn() || (click == named_.noClickClick && !defaultClickIsClick()) ||
                        (click == named_.clickClick && defaultClickIsClick()) || isDragging();
    if (silent) {
        symbols_->displaySymbolName(std::nullopt, 0);
    } else {
        symbols_->displaySymbolName(click->name(), 0);
    }
}

// ---- Around each click

void SPEngine::willUseSelection(SPSelectionGroup&, SPSelectableAction& selection, SPClickEvent* event) {
    platform::assertMainThread();
    auto* click = dynamic_cast<SPClick*>(&selection);
    if (!click) return;
    const bool silentAbandon =
        click == named_.abandonDragClick && !(previousClick_ && previousClick_->type() == T::DragBegin);
    if (!silentAbandon) {
        SPSoundController::sharedInstance().playSoundForClickType(static_cast<int32_t>(click->type()));
        const std::optional<platform::Cursor> cursor = platform::Cursor::currentSystemCursor();
        const bool dragCursor = cursor && cursor->image().size() == platform::Size{64, 40};
        if (click->type() == T::DragEnd && dragCursor) {
            animation_->stopFlashAnimation();
        } else {
            animation_->doFlashAnimationForClickType(static_cast<int32_t>(click->type()));
        }
    }
    if (click->isBeginning()) previousClick_ = click;
    if (SPEngineObserver* observer = SPEngineObserver::shared()) observer->engineWillPostClick(click->name());
    popups_->engineWillClickWithEvent(event);
}

void SPEngine::didUseSelection(SPSelectionGroup&, SPSelectableAction& selection, SPClickEvent* event) {
    platform::assertMainThread();
    auto* click = dynamic_cast<SPClick*>(&selection);
    if (!click) return;
    popups_->engineDidClickWithEvent(event);
    hasMovedSinceAction_ = false;
    if (click->isComplete() && !(click->options() & O::PanelButton)) {
        if (lockCurrentClick_) {
            later([this] {
                if (SPClick* selected = selectedClick()) selected->select();
            });
        } else {
            selectDefaultClick();
        }
    }
    if (lockCurrentClick_ && click == named_.popupClick) setLockCurrentClick(false);
    if (click->type() == T::Click && event) {
        lastSingleClickEvent_ = event->shared_from_this();
    } else if (click->type() == T::DragBegin) {
        lastDragStartEvent_ =
            click == named_.quickDragClick || !event ? lastSingleClickEvent_ : event->shared_from_this();
        symbols_->clearSymbol();
    }
}

void SPEngine::eventIsComplete(SPClickEvent& event) {
    platform::assertMainThread();
    SPClick* actual = event.actualClick();
    if (!actual) return;
    switch (actual->options()) {
        case O::Paste: VXKeyPresser::pressCommandV(); break;
        case O::Copy: VXKeyPresser::pressCommandC(); break;
        case O::Cut: VXKeyPresser::pressCommandX(); break;
        default: break;
    }
    if (actual != named_.popupButtonClick && actual != named_.panelButtonClick && !lockModifier_ && !lockCurrentClick_)
        modifierController_.setNoSelection();
    popups_->clickCompletedWithEvent(event);
    // Only a click that landed in another known application is remembered.
    const platform::ProcessID pid = event.uiState().mousePid();
    if (actual->type() != T::NoAction && event.uiState().knowsMouseApplication() &&
        pid != platform::ProcessInfo::shared().processIdentifier())
        setLastClickedPid(pid);
    if (switchOffDrop_.get() == &event) {
        switchOffDrop_.reset();
        defaults().setBool(SPPrefsKeyName(K::AutoClickOn), false);
    }
}

void SPEngine::eventIsCancelled(SPClickEvent& event, std::string_view reason) {
    platform::assertMainThread();
    if (SPEngineObserver* observer = SPEngineObserver::shared())
        observer->engineDidRefuseClick(event.actualClick() ? event.actualClick()->name() : std::string(), reason);
}

bool SPEngine::isMouseActiveInPopup() const { return popups_->isMouseActiveInPopup(); }

bool SPEngine::canQuickDragWithEvent(const SPClickEvent& event) { return intel_->canQuickDragWithEvent(event); }

bool SPEngine::didQuickDragWithEvent(SPClickEvent& event) {
    platform::assertMainThread();
    SPClick* actual = event.actualClick();
    // Only a single click with a drop grows into a drag, and only while clicking goes on; the
    // clicker releases any other press itself.
    if (!actual || actual->type() != T::Click || !actual->drop() || !stillpressOn() || isDragging()) return false;
    named_.quickDragClick->performWithObject(nullptr);
    clickMachine_->setNextDrop(actual->drop());
    return true;
}

void SPEngine::performPopupClick(SPClick& click, platform::Point flippedLocation) {
    platform::assertMainThread();
    clickMachine_->performEvent(SPClickEvent::make(&click, SPClickEventSource::Popup, VXPoint(flippedLocation), *this));
}

void SPEngine::movePointerTo(platform::Point flippedLocation) {
    platform::assertMainThread();
    VXPostMouseEvent(platform::kEventMouseMoved, 0, flippedLocation.x, flippedLocation.y);
}

bool SPEngine::mouseEventDuringOverride(platform::Event& event, platform::EventType type, const VXPoint& location) {
    platform::assertMainThread();
    return popups_->mouseEventDuringOverride(event, type, location);
}

// ---- Keys, modifiers and drags

bool SPEngine::escKeyPressed() {
    platform::assertMainThread();
    bool swallow = false;
    if (!modifierController_.isNoSelection()) {
        modifierController_.setNoSelection();
        swallow = true;
    }
    if (lockCurrentClick_) setLockCurrentClick(false);
    if (isDragging()) {
        draggingOtherButtonDown();
        return swallow;
    }
    if (popups_->isAlive()) {
        popups_->cancelPopup();
        swallow = true;
    }
    if (!defaultClickIsClick() && selectedClick() == named_.noClickClick) return swallow;
    if (isDwellDetecting() && selectedClick() != named_.deniedClick) {
        named_.deniedClick->select();
        swallow = true;
    }
    return swallow;
}

bool SPEngine::modifierKeyActionIsAllowed() {
    platform::assertMainThread();
    return SPPrefs::boolValue(K::ModifiersOn) && !override_ && selectedClick() != named_.deniedClick;
}

bool SPEngine::fnKeyActionIsAllowed() const { return !SPPrefs::boolValue(X::IgnoreFnKey); }

bool SPEngine::modifierButtonDown(uint64_t flag) {
    platform::assertMainThread();
    modifiersDown_ |= flag;
    if (isDragging() || popups_->isMouseInPopup() || (popups_->isAlive() && !isDwellDetecting())) {
        actedOnModifier_ |= flag;
        dispenseAction(flag);
    }
    return false;
}

bool SPEngine::modifierButtonUp(uint64_t flag) {
    platform::assertMainThread();
    modifiersDown_ &= ~flag;
    actedOnModifier_ &= ~flag;
    return false;
}

bool SPEngine::tapWillSelectModifier(uint64_t flag) {
    if (flag == SPModifierFlags::Fn || (actedOnModifier_ & flag)) return false;
    if (!modifierKeyActionIsAllowed()) return false;
    return isDragging() || !popups_->isAlive();
}

bool SPEngine::modifierButtonPressed(uint64_t flag) {
    platform::assertMainThread();
    // The release is taken from the applications only when a modifier replaces it; otherwise
    // they would never see the key come up.
    const bool swallow = tapWillSelectModifier(flag);
    modifiersDown_ &= ~flag;
    if (!(actedOnModifier_ & flag))
        later([this, flag, swallow] {
            dispenseAction(flag);
            // The applications saw the key go down and not up: they hear it come up once the
            // program no longer applies the modifier.
            if (swallow) tap_->oweRelease(flag);
        });
    actedOnModifier_ &= ~flag;
    return swallow;
}

void SPEngine::dispenseAction(uint64_t flag) {
    platform::assertMainThread();
    if (flag == SPModifierFlags::Fn) {
        if (fnKeyActionIsAllowed()) fnKeyAction();
        return;
    }
    if (!modifierKeyActionIsAllowed()) return;
    if (isDragging()) {
        modifierController_.setFlags(modifierController_.flags() & flag ? 0 : flag);
        return;
    }
    if (popups_->isAlive()) return;
    SPClick* selected = selectedClick();
    const bool singleClick = selected && selected->type() == T::Click;
    if (((modifierController_.flags() & flag) || lockCurrentClick_) && (singleClick || lockCurrentClick_)) {
        modifierController_.setFlags(flag);
        setLockModifier(true);
        showUnderlay(2);
        return;
    }
    modifierController_.setFlags(flag);
}

void SPEngine::currentModifierChanged() {
    if (!lockCurrentClick_) setLockModifier(false);
    tap_->setDragFlags(modifierController_.flags());
    // lockModifier is read when the block runs: a latch set right after this change shows.
    later([this] { showUnderlay(lockModifier_ ? 2 : 0); });
}

void SPEngine::fnKeyAction() {
    platform::assertMainThread();
    if (isDragging()) {
        if (holdDrag_) {
            draggingOtherButtonDown();
        } else {
            setHoldDrag(true);
        }
        return;
    }
    if (popups_->isAlive() || selectedClick() == named_.popupClick) return;
    // Only a lock that is on is let go: every set is announced, and letting go clears the chosen
    // modifier, which must still choose the pop-up's row.
    if (lockCurrentClick_) setLockCurrentClick(false);
    named_.popupClick->performTriggeredActionFromKeyboard();
}

void SPEngine::toggleDragWithHold(bool hold) {
    platform::assertMainThread();
    if (isDragging()) {
        if (holdDrag_) {
            draggingOtherButtonDown();
        } else {
            fnKeyAction();
        }
        return;
    }
    (hold ? named_.heldDragClick : named_.dragClick)->perform();
}

void SPEngine::dragWasLocked() {
    animation_->setThrob(true);
    SPSoundController::sharedInstance().playSoundForClickType(SPSoundController::kLockDragSlot);
}

void SPEngine::draggingOtherButtonDown() {
    platform::assertMainThread();
    clickMachine_->performEvent(SPClickEvent::make(named_.mouseUpClick, SPClickEventSource::ButtonDuringDrag, *this));
}

void SPEngine::draggingSameButtonDown() {
    platform::assertMainThread();
    clickMachine_->setNextDrop(named_.abandonDragClick);
    tap_->setDragType(0);
    draggingOtherButtonDown();
    // The abandoned drop posts nothing and so never completes: a one-shot modifier of the drag
    // is used up here, or the next click would carry it.
    if (!lockModifier_ && !lockCurrentClick_) modifierController_.setNoSelection();
}

void SPEngine::popupWillAppear() {
    platform::assertMainThread();
    later([this] {
        modifierController_.setNoSelection();
        symbols_->displaySymbolName(std::nullopt, 0);
    });
}

void SPEngine::shortcutWillFire(std::string_view identifier) {
    platform::assertMainThread();
    gotShortcut_ = true;
    // The lock's shortcut flips the lock: clearing it first would only set it again, on the
    // default click.
    if (identifier == "Lock") return;
    if (lockCurrentClick_ && !isDragging()) setLockCurrentClick(false);
}

void SPEngine::activityDetected(SPActivityKind kind) {
    platform::assertMainThread();
    gotShortcut_ = false;
    if (kind == SPActivityKey) {
        later([this] { resetSelectionAfterActivity(); }, kKeyResetDelay);
    } else if (kind == SPActivityButton && !mouseInPanel_ && !isDragging()) {
        // During a drag the press drops it; the drop's completion clears one-shot modifiers,
        // and clearing them first would release a Shift- or Control-drag without its modifier.
        resetSelectionAfterActivity();
    }
}

void SPEngine::resetSelectionAfterActivity() {
    if (gotShortcut_) return;
    modifierController_.setNoSelection();
    setLockCurrentClick(false);
    if (!isDragging()) selectDefaultClick();
}
