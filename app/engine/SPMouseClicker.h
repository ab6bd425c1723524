#pragma once

#include "app/engine/SPActionTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class SPClickEvent;
class SPClickQueue;
class SPClickerEngine;
class SPDragTypeSetting;
class SPModifierController;

// Turns click events into posted mouse events: a click, a double or triple click, the press that
// begins a drag and the release that ends it. Each sequence runs as one operation of the shared
// click queue and ends only after its last event and its completion, so sequences never
// interleave; every event is marked as the program's own. The press of a single click becomes a
// quick drag when the pointer is moved away quickly after it.
//
// The entry operations run on the main thread and return at once. Everything the sequences do
// to the modifier group, the tap's drag settings and the engine is done on the main thread
// through synchronous hand-offs; the pauses between events are slept on the queue. The first
// press, and a single click's release, are posted in the hand-off that reads what they carry,
// and the pause after such a step is slept without waking the queue in between, so that the
// main thread passes the event on before the queue runs again.
//
// The clicks of the click table reach it by the names of its entry operations (Operation).
class SPMouseClicker final : public SPActionTarget {
public:
    // The names of the entry operations, as the click table and performAction spell them.
    struct Operation {
        static constexpr const char* click = "clickWithEvent:";
        static constexpr const char* doubleClick = "doubleClickWithEvent:";
        static constexpr const char* tripleClick = "tripleClickWithEvent:";
        static constexpr const char* dragBegin = "dragBeginWithEvent:";
        static constexpr const char* dragEnd = "dragEndWithEvent:";
    };

    // The pause after each posted event, and the release of a single click after its press.
    static constexpr double kEventGap = 0.04;
    // A quick drag needs the pointer farther than this from the press when it is checked.
    static constexpr double kQuickDragDistance = 10.0;
    // "QuickDragInterval": seconds, clamped to this range; unset or not finite, the default.
    static constexpr double kDefaultQuickDragInterval = 0.75;
    static constexpr double kMaxQuickDragInterval = 5.0;

    // The modifier group, the tap and the engine are not owned; the engine owns all four and
    // outlives the clicker. Sequences still queued when the clicker goes end without them.
    SPMouseClicker(uint32_t downType, uint32_t upType, uint32_t dragType, uint64_t eventFlags,
                   SPModifierController& modifierController, SPDragTypeSetting& tap, SPClickerEngine& engine);
    // Main thread; does not wait for the queue.
    ~SPMouseClicker() override;
    SPMouseClicker(const SPMouseClicker&) = delete;
    SPMouseClicker& operator=(const SPMouseClicker&) = delete;

    static std::unique_ptr<SPMouseClicker> leftClicker(SPModifierController& modifierController, SPDragTypeSetting& tap,
                                                       SPClickerEngine& engine);
    static std::unique_ptr<SPMouseClicker> rightClicker(SPModifierController& modifierController,
                                                        SPDragTypeSetting& tap, SPClickerEngine& engine);
    static std::unique_ptr<SPMouseClicker> controlClicker(SPModifierController& modifierController,
                                                          SPDragTypeSetting& tap, SPClickerEngine& engine);
    static std::unique_ptr<SPMouseClicker> optionClicker(SPModifierController& modifierController,
                                                         SPDragTypeSetting& tap, SPClickerEngine& engine);
    static std::unique_ptr<SPMouseClicker> commandClicker(SPModifierController& modifierController,
                                                          SPDragTypeSetting& tap, SPClickerEngine& engine);
    static std::unique_ptr<SPMouseClicker> shiftClicker(SPModifierController& modifierController,
                                                        SPDragTypeSetting& tap, SPClickerEngine& engine);

    // The entry operations: each queues its sequence for the event (which must be owned by a
    // std::shared_ptr; std::logic_error otherwise) and returns. A single click may become a quick
    // drag only when it is a plain click with a drop (not a clicks-panel or pop-up button click)
    // and the engine's quick-drag test allows it; that is decided here, before queueing.
    void clickWithEvent(SPClickEvent& event);
    void doubleClickWithEvent(SPClickEvent& event);
    void tripleClickWithEvent(SPClickEvent& event);
    void dragBeginWithEvent(SPClickEvent& event);
    void dragEndWithEvent(SPClickEvent& event);

    // SPActionTarget: the entry operations by name; a null event posts nothing.
    bool performAction(std::string_view selector, SPClickEvent* event) override;
    std::string description() const override;

    uint32_t downType() const;
    uint32_t upType() const;
    uint32_t dragType() const;
    uint64_t eventFlags() const;
    SPClickQueue& queue() const { return *queue_; }

    // The wait between a quick-drag-eligible press and its check: "QuickDragInterval" × 0.2 +
    // 0.1 seconds (0.25 s by default).
    static double quickDragDelay();

private:
    struct Sequences;

    std::shared_ptr<SPClickQueue> queue_;
    // Shared with the queued operations, which may outlive the clicker.
    std::shared_ptr<Sequences> sequences_;
};
