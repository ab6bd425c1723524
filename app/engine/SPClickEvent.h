#pragma once

#include "app/engine/SPClickEventSource.h"
#include "app/engine/SPUIState.h"

#include <memory>

class SPClick;

// One pending click on its way through the click machine to the clicker: the click selected when
// it was made, the click actually performed and the snapshot of the interface under the pointer.
// Made on the main thread and always owned by a std::shared_ptr, since the clicker keeps the
// event until its sequence has completed. Nothing writes an event once the clicker has it.
class SPClickEvent : public std::enable_shared_from_this<SPClickEvent> {
public:
    // The clicks are not owned: the click table keeps every click for the whole run.
    SPClickEvent(SPClick* selectedClick, SPClickEventSource source, SPUIState uiState);

    SPClick* selectedClick() const { return selectedClick_; }
    // Starts as the selected click; the click machine substitutes drops, panel and pop-up
    // clicks and special clicks.
    SPClick* actualClick() const { return actualClick_; }
    void setActualClick(SPClick* click) { actualClick_ = click; }
    const SPUIState& uiState() const { return uiState_; }
    SPClickEventSource source() const { return source_; }

private:
    SPClick* const selectedClick_;
    SPClick* actualClick_;
    const SPUIState uiState_;
    const SPClickEventSource source_;
};
