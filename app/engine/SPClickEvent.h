#pragma once

#include "app/engine/SPClickEventSource.h"
#include "app/engine/SPUIState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SPClick;
class SPClickEventEngine;

// One pending click on its way through the click machine to the clicker: the click selected when
// it was made, the click actually performed, where it came from, the snapshot of the interface
// under the pointer and what the mouse tap had seen of the movement that led to it. Made on the
// main thread and always owned by a std::shared_ptr, since the clicker keeps the event until its
// sequence has completed. Nothing writes an event once the clicker has it.
class SPClickEvent : public std::enable_shared_from_this<SPClickEvent> {
public:
    using Ptr = std::shared_ptr<SPClickEvent>;

    // An event with a snapshot already taken. The clicks are not owned: the click table keeps
    // every click for the whole run. Copies the finger counts, the initial active process and
    // the scroll flag from the engine's mouse tap, and names the application that last moved the
    // pointer. `engine` (not owned, may be null: then there is nothing to copy) hears of
    // completion and cancellation.
    SPClickEvent(SPClick* selectedClick, SPClickEventSource source, SPUIState uiState,
                 SPClickEventEngine* engine = nullptr);

    // Takes the snapshot at a flipped point. A button pressed during a drag only drops the drag:
    // its event needs the location, not the element, and makes no hit test, since it is made
    // inside the event tap's callback where waiting would hold up every input of the session.
    static Ptr make(SPClick* selectedClick, SPClickEventSource source, const VXPoint& flippedLocation,
                    SPClickEventEngine& engine);
    // The same at the pointer (where the pointer override holds it while it is on).
    static Ptr make(SPClick* selectedClick, SPClickEventSource source, SPClickEventEngine& engine);

    // The posted sequence has ended: tells the engine.
    void markAsComplete();
    // The click machine refused the event. The trackpad's finger tracking is left alone: a finger
    // resting on the pad is still there after a refused click.
    void markAsCancelled(std::string_view reason);

    SPClick* selectedClick() const { return selectedClick_; }
    // Starts as the selected click; the click machine substitutes drops, panel and pop-up clicks
    // and special clicks.
    SPClick* actualClick() const { return actualClick_; }
    void setActualClick(SPClick* click) { actualClick_ = click; }
    const SPUIState& uiState() const { return uiState_; }
    SPClickEventSource source() const { return source_; }
    // Trackpad fingers of the movement: when the pointer left the move circle, and the fewest
    // and most seen since.
    uint64_t initialFingers() const { return initialFingers_; }
    uint64_t minFingers() const { return minFingers_; }
    uint64_t maxFingers() const { return maxFingers_; }
    // The menu-bar owner when the pointer last re-centred the dwell circle.
    platform::ProcessID initialActivePid() const { return initialActivePid_; }
    bool scrollWheelWasUsed() const { return scrollWheelWasUsed_; }
    // The bundle identifier of the process that posted the last pointer movement.
    const std::optional<std::string>& movementCausedByApp() const { return movementCausedByApp_; }

private:
    SPClick* const selectedClick_;
    SPClick* actualClick_;
    const SPUIState uiState_;
    const SPClickEventSource source_;
    uint64_t initialFingers_ = 0;
    uint64_t minFingers_ = 0;
    uint64_t maxFingers_ = 0;
    platform::ProcessID initialActivePid_ = 0;
    bool scrollWheelWasUsed_ = false;
    std::optional<std::string> movementCausedByApp_;
    SPClickEventEngine* const engine_;
};
