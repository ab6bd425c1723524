#include "app/engine/SPMouseClicker.h"

#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPClickOptions.h"
#include "app/engine/SPClickQueue.h"
#include "app/engine/SPClickerEngine.h"
#include "app/engine/SPDragTypeSetting.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPModifierFlags.h"
#include "app/engine/SPPrefsKeys.h"
#include "platform/events/EventTypes.h"
#include "platform/events/Input.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

// What the queued operations run. It holds no reference to the queue's owner, only to the
// engine's parts, which it touches on the main thread alone and only while its owner token is
// not retired (a retired token makes every hand-off give up), so an operation that outlives the
// clicker never reaches them.
struct SPMouseClicker::Sequences {
    SPClickQueue& queue;
    const SPClickQueue::Owner owner;
    const uint32_t downType, upType, dragType;
    const uint64_t eventFlags;
    SPModifierController& modifierController;
    SPDragTypeSetting& tap;
    SPClickerEngine& engine;

    bool onMain(const std::function<void()>& block) { return queue.performOnMain(owner, block); }
    // A step on the main thread and the pause after it, slept without waking in between.
    bool onMainThenPause(const std::function<void()>& block, double seconds) {
        return queue.performOnMainThenPause(owner, block, seconds);
    }
    bool pause(double seconds) { return queue.pause(owner, seconds); }
    static void post(uint32_t type, int64_t clickState, uint64_t flags, const VXPoint& at) {
        VXPostMouseEventWithFlags(type, clickState, flags, at.x(), at.y());
    }

    // The first press of a click, on the main thread: the modifier group's flags are read with
    // the clicker's own and the press is posted with them in the same step, so that the main
    // thread passes it on without waiting for the queue. Then the pause (none: 0). The flags,
    // or nothing when the clicker went away first.
    std::optional<uint64_t> pressOnMain(const VXPoint& at, double pauseAfter) {
        std::optional<uint64_t> flags;
        onMainThenPause(
            [&] {
                flags = modifierController.flags() | eventFlags;
                post(downType, 1, *flags, at);
            },
            pauseAfter);
        return flags;
    }
    void completeOnMain(SPClickEvent& event) {
        onMain([&] { engine.eventIsComplete(event); });
    }

    // A single click. Its release is posted on the main thread at the pointer as it is then (the
    // overridden location while the pointer override is on), and the operation goes on until the
    // completion has run, so a second click cannot press in between.
    void click(SPClickEvent& event, std::optional<double> quickDragDelay) {
        const VXPoint pressedAt = event.uiState().mouseFlippedLocation();
        // A quick drag's settings are written only after the tap has passed the press, which
        // would carry them otherwise: no pause in that step.
        const std::optional<uint64_t> flags = pressOnMain(pressedAt, quickDragDelay ? 0 : kEventGap);
        if (!flags) return;
        bool released = false;
        bool heldAsDrag = false;
        const auto releaseAtPointer = [&] {
            post(upType, 1, *flags, VXPoint::currentFlippedMouseLocation());
            released = true;
        };
        bool pausedAfterRelease = false;
        if (quickDragDelay) {
            const auto beginQuickDrag = [&] {
                tap.setDragType(dragType);
                tap.setDragFlags(eventFlags | modifierController.flags());
            };
            const auto checkQuickDrag = [&] {
                heldAsDrag = isQuickDrag(event, pressedAt);
                if (heldAsDrag) return;
                tap.setDragType(0);
                releaseAtPointer();
            };
            onMain(beginQuickDrag) && pause(*quickDragDelay) && onMain(checkQuickDrag);
            if (heldAsDrag) return;  // the drop releases it
            pausedAfterRelease = released && pause(kEventGap);
        } else {
            pausedAfterRelease = onMainThenPause(releaseAtPointer, kEventGap);
        }
        if (!released) {
            // The clicker went away with the button down: release it without the main thread.
            post(upType, 1, *flags, VXPoint(platform::pointerLocation()));
            return;
        }
        if (pausedAfterRelease) completeOnMain(event);
    }

    // Main thread, after the quick-drag delay: the press becomes the engine's drag when the
    // pointer moved away, the drag was not reset meanwhile and the engine takes it.
    bool isQuickDrag(SPClickEvent& event, const VXPoint& pressedAt) {
        if (VXPoint::currentFlippedMouseLocation().isWithinDistance(kQuickDragDistance, pressedAt)) return false;
        return tap.dragType() != 0 && engine.didQuickDragWithEvent(event);
    }

    // A double or triple click: press and release with rising click states, a pause after each
    // event, the modifier flags read once at the start. The events after the first press are
    // posted from the queue.
    void multiClick(SPClickEvent& event, int clicks) {
        const VXPoint at = event.uiState().mouseFlippedLocation();
        const std::optional<uint64_t> flags = pressOnMain(at, kEventGap);
        if (!flags) return;
        for (int state = 1; state <= clicks; ++state) {
            if (state > 1) {
                post(downType, state, *flags, at);
                pause(kEventGap);
            }
            post(upType, state, *flags, at);
            pause(kEventGap);
        }
        completeOnMain(event);
    }

    // The press of a drag. The drag settings and the group are written on the main thread, where
    // the tap and the group's observers read them, and the press is posted there right after
    // them.
    void dragBegin(SPClickEvent& event) {
        onMainThenPause(
            [&] {
                tap.setDragType(dragType);
                modifierController.setFlags(modifierController.flags() | eventFlags);
                const uint64_t flags = modifierController.flags();
                tap.setDragFlags(flags);
                post(downType, 1, flags, event.uiState().mouseFlippedLocation());
            },
            kEventGap);
    }

    // The release of a drag, with click state 0, at the drop's location, with the flags it was
    // asked for with. Posted even when the clicker has gone, so that no press is left down.
    void dragEnd(SPClickEvent& event, uint64_t flags) {
        post(upType, 0, flags, event.uiState().mouseFlippedLocation());
        if (onMainThenPause([&] { tap.setDragType(0); }, kEventGap)) completeOnMain(event);
    }
};

namespace {

std::shared_ptr<SPClickEvent> sharedEvent(SPClickEvent& event) {
    std::shared_ptr<SPClickEvent> shared = event.weak_from_this().lock();
    if (!shared) throw std::logic_error("a click event must be owned by a std::shared_ptr");
    return shared;
}

// A single click's press may turn into a drag only when the click has a drop to end that drag
// with; a clicks-panel or pop-up button click must come up, or its button would never fire.
bool clickMayQuickDrag(const SPClickEvent& event) {
    const SPClick* click = event.actualClick();
    return click && click->type() == SPClickType::Click && click->drop() &&
           (click->options() & SPClickOptions::PanelButton) == 0;
}

struct ClickerKind {
    uint32_t down, up, drag;
    uint64_t flags;
};

constexpr ClickerKind kLeft{platform::kEventLeftMouseDown, platform::kEventLeftMouseUp,
                            platform::kEventLeftMouseDragged, 0};
constexpr ClickerKind kRight{platform::kEventRightMouseDown, platform::kEventRightMouseUp,
                             platform::kEventRightMouseDragged, 0};

std::unique_ptr<SPMouseClicker> make(const ClickerKind& kind, uint64_t flags, SPModifierController& group,
                                     SPDragTypeSetting& tap, SPClickerEngine& engine) {
    return std::make_unique<SPMouseClicker>(kind.down, kind.up, kind.drag, flags, group, tap, engine);
}

}  // namespace

SPMouseClicker::SPMouseClicker(uint32_t downType, uint32_t upType, uint32_t dragType, uint64_t eventFlags,
                               SPModifierController& modifierController, SPDragTypeSetting& tap,
                               SPClickerEngine& engine)
    : queue_(SPClickQueue::shared()) {
    sequences_ = std::make_shared<Sequences>(Sequences{*queue_, queue_->makeOwner(), downType, upType, dragType,
                                                       eventFlags, modifierController, tap, engine});
}

SPMouseClicker::~SPMouseClicker() { queue_->retire(sequences_->owner); }

std::unique_ptr<SPMouseClicker> SPMouseClicker::leftClicker(SPModifierController& group, SPDragTypeSetting& tap,
                                                            SPClickerEngine& engine) {
    return make(kLeft, kLeft.flags, group, tap, engine);
}
std::unique_ptr<SPMouseClicker> SPMouseClicker::rightClicker(SPModifierController& group, SPDragTypeSetting& tap,
                                                             SPClickerEngine& engine) {
    return make(kRight, kRight.flags, group, tap, engine);
}
std::unique_ptr<SPMouseClicker> SPMouseClicker::controlClicker(SPModifierController& group, SPDragTypeSetting& tap,
                                                               SPClickerEngine& engine) {
    return make(kLeft, SPModifierFlags::Control, group, tap, engine);
}
std::unique_ptr<SPMouseClicker> SPMouseClicker::optionClicker(SPModifierController& group, SPDragTypeSetting& tap,
                                                              SPClickerEngine& engine) {
    return make(kLeft, SPModifierFlags::Option, group, tap, engine);
}
std::unique_ptr<SPMouseClicker> SPMouseClicker::commandClicker(SPModifierController& group, SPDragTypeSetting& tap,
                                                               SPClickerEngine& engine) {
    return make(kLeft, SPModifierFlags::Command, group, tap, engine);
}
std::unique_ptr<SPMouseClicker> SPMouseClicker::shiftClicker(SPModifierController& group, SPDragTypeSetting& tap,
                                                             SPClickerEngine& engine) {
    return make(kLeft, SPModifierFlags::Shift, group, tap, engine);
}

double SPMouseClicker::quickDragDelay() {
    // The factor is the double just below 0.2, as the setting's scale was always computed.
    static const double kFactor = std::nextafter(0.2, 0.0);
    constexpr double kOffset = 0.1;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::string_view key = SPPrefsKeyName(SPPrefsKey::QuickDragInterval);
    double interval = kDefaultQuickDragInterval;
    if (!defaults.objectForKey(key).isNull()) interval = defaults.floatForKey(key);
    // A huge interval would hold the button indefinitely; a non-finite one has no delay at all.
    if (!std::isfinite(interval)) interval = kDefaultQuickDragInterval;
    interval = std::clamp(interval, 0.0, kMaxQuickDragInterval);
    return interval * kFactor + kOffset;
}

void SPMouseClicker::clickWithEvent(SPClickEvent& event) {
    auto shared = sharedEvent(event);
    std::optional<double> quickDragDelay;
    if (clickMayQuickDrag(event) && sequences_->engine.canQuickDragWithEvent(event))
        quickDragDelay = SPMouseClicker::quickDragDelay();
    queue_->enqueue([sequences = sequences_, shared, quickDragDelay] { sequences->click(*shared, quickDragDelay); });
}

void SPMouseClicker::doubleClickWithEvent(SPClickEvent& event) {
    queue_->enqueue([sequences = sequences_, shared = sharedEvent(event)] { sequences->multiClick(*shared, 2); });
}

void SPMouseClicker::tripleClickWithEvent(SPClickEvent& event) {
    queue_->enqueue([sequences = sequences_, shared = sharedEvent(event)] { sequences->multiClick(*shared, 3); });
}

void SPMouseClicker::dragBeginWithEvent(SPClickEvent& event) {
    queue_->enqueue([sequences = sequences_, shared = sharedEvent(event)] { sequences->dragBegin(*shared); });
}

void SPMouseClicker::dragEndWithEvent(SPClickEvent& event) {
    // Read now, on the main thread: switching off asks for the drop and clears the modifiers
    // before the queue gets to it, and a Shift-drag must still come up with Shift.
    const uint64_t flags = sequences_->modifierController.flags() | sequences_->eventFlags;
    queue_->enqueue(
        [sequences = sequences_, shared = sharedEvent(event), flags] { sequences->dragEnd(*shared, flags); });
}

bool SPMouseClicker::performAction(std::string_view selector, SPClickEvent* event) {
    using Entry = void (SPMouseClicker::*)(SPClickEvent&);
    struct Action {
        std::string_view selector;
        Entry entry;
    };
    static constexpr std::array<Action, 5> kActions = {{
        {Operation::click, &SPMouseClicker::clickWithEvent},
        {Operation::doubleClick, &SPMouseClicker::doubleClickWithEvent},
        {Operation::tripleClick, &SPMouseClicker::tripleClickWithEvent},
        {Operation::dragBegin, &SPMouseClicker::dragBeginWithEvent},
        {Operation::dragEnd, &SPMouseClicker::dragEndWithEvent},
    }};
    const auto found =
        std::find_if(kActions.begin(), kActions.end(), [&](const Action& a) { return a.selector == selector; });
    if (found == kActions.end()) return false;
    // Without an event there is no place to click.
    if (event) (this->*(found->entry))(*event);
    return true;
}

std::string SPMouseClicker::description() const {
    return "SPMouseClicker (down " + std::to_string(downType()) + ", up " + std::to_string(upType()) + ", flags " +
           std::to_string(eventFlags()) + ")";
}

uint32_t SPMouseClicker::downType() const { return sequences_->downType; }
uint32_t SPMouseClicker::upType() const { return sequences_->upType; }
uint32_t SPMouseClicker::dragType() const { return sequences_->dragType; }
uint64_t SPMouseClicker::eventFlags() const { return sequences_->eventFlags; }
