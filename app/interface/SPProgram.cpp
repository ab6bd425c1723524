#include "app/interface/SPProgram.h"

#include "VXKit/VXUIElementHelper.h"
#include "app/engine/SPDefaultSettings.h"

SPProgram::~SPProgram() { stop(); }

bool SPProgram::hasEngine() { return false; }

void SPProgram::registerSettings() { SPDefaultSettings::registerDefaults(); }

void SPProgram::start() {
    started_ = true;
}

bool SPProgram::choose(const std::string& clickName) { return false; }

void SPProgram::stop() {
    if (!started_) return;
    started_ = false;
    VXUIElementHelper::stopSharedInstance();
}
