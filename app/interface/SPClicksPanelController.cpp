#include "app/interface/SPClicksPanelController.h"

#include "app/interface/SPStartupJournal.h"

SPClicksPanelController::SPClicksPanelController() { SPStartupJournal::record("clicks panel made"); }
