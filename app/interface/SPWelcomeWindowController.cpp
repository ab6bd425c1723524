#include "app/interface/SPWelcomeWindowController.h"

#include "app/interface/SPStartupJournal.h"

void SPWelcomeWindowController::show(std::string page) {
    page_ = std::move(page);
    visible_ = true;
    SPStartupJournal::record("welcome: " + page_);
}

void SPWelcomeWindowController::bringAttentionToWindow() {
    visible_ = true;
    SPStartupJournal::record("welcome: attention");
}
