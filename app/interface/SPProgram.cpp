#include "app/interface/SPProgram.h"

#include "VXKit/VXStatusItemController.h"
#include "VXKit/VXUIElementHelper.h"
#include "VXKit/VXUniversalAccessHelper.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPTriggerable.h"
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPRunDelegate.h"

SPProgram::SPProgram(LineSink lines) : lines_(std::move(lines)) {}

SPProgram::~SPProgram() { stop(); }

void SPProgram::registerSettings() { SPDefaultSettings::registerDefaults(); }

void SPProgram::start() {
    started_ = true;
    // The classes the kit makes by name (the status item's look), as the application main
    // registers them.
    SPRegisterApplicationClasses();
    VXUniversalAccessHelper::sharedInstance().refreshState();
    delegate_ = std::make_shared<SPRunDelegate>(lines_);
    SPEngine& engine = SPEngine::sharedInstance();
    engine.setDelegate(delegate_);
    engine.start();
}

bool SPProgram::choose(const std::string& clickName) {
    if (SPTriggerable* entry = SPEngine::sharedInstance().entryNamed(clickName)) {
        entry->performTriggeredAction();
        return true;
    }
    return false;
}

void SPProgram::stop() {
    if (!started_) return;
    started_ = false;
    SPEngine::destroySharedInstance();
    VXStatusItemController::destroySharedInstance();
    VXUIElementHelper::stopSharedInstance();
}
