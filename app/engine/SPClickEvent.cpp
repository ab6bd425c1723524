#include "app/engine/SPClickEvent.h"

SPClickEvent::SPClickEvent(SPClick* selectedClick, SPClickEventSource source, SPUIState uiState)
    : selectedClick_(selectedClick),
      actualClick_(selectedClick),
      uiState_(std::move(uiState)),
      source_(source) {}
