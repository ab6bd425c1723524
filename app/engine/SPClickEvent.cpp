#include "app/engine/SPClickEvent.h"

#include "VXKit/foundation/VXSystemInfo.h"
#include "app/engine/SPClickEventEngine.h"
#include "app/engine/SPMouseTapState.h"

#include <limits>

namespace {

// The tap keeps the poster's process number as the event carries it; a number that is no process
// names no application.
std::optional<std::string> bundleIdentifierOfPoster(uint64_t pid) {
    if (pid == 0 || pid > static_cast<uint64_t>(std::numeric_limits<platform::ProcessID>::max())) return std::nullopt;
    return VXBundleIdentifierForPid(static_cast<platform::ProcessID>(pid));
}

}  // namespace

SPClickEvent::SPClickEvent(SPClick* selectedClick, SPClickEventSource source, SPUIState uiState,
                           SPClickEventEngine* engine)
    : selectedClick_(selectedClick),
      actualClick_(selectedClick),
      uiState_(std::move(uiState)),
      source_(source),
      engine_(engine) {
    if (engine_) {
        const SPMouseTapState& tap = engine_->mouseTap();
        initialFingers_ = tap.initialFingers();
        minFingers_ = tap.minFingers();
        maxFingers_ = tap.maxFingers();
        initialActivePid_ = tap.initialActivePid();
        scrollWheelWasUsed_ = tap.activitySinceRest(SPActivityScroll);
        movementCausedByApp_ = bundleIdentifierOfPoster(tap.lastMovePid());
    }
}

SPClickEvent::Ptr SPClickEvent::make(SPClick* selectedClick, SPClickEventSource source, const VXPoint& flippedLocation,
                                     SPClickEventEngine& engine) {
    const SPUIState::Lookup lookup =
        source == SPClickEventSource::ButtonDuringDrag ? SPUIState::Lookup::locationOnly : SPUIState::Lookup::hitTest;
    return std::make_shared<SPClickEvent>(
        selectedClick, source,
        SPUIState(flippedLocation, engine.modifiersDown(), engine.mouseTap().tabletProximity(), lookup), &engine);
}

SPClickEvent::Ptr SPClickEvent::make(SPClick* selectedClick, SPClickEventSource source, SPClickEventEngine& engine) {
    return make(selectedClick, source, VXPoint::currentFlippedMouseLocation(), engine);
}

void SPClickEvent::markAsComplete() {
    if (engine_) engine_->eventIsComplete(*this);
}

void SPClickEvent::markAsCancelled(std::string_view reason) {
    if (engine_) engine_->eventIsCancelled(*this, reason);
}
