#include "app/interface/SPProgram.h"

#include "VXKit/VXUIElementHelper.h"
#include "app/engine/SPDefaultSettings.h"

// The engine is built on its own branch; until it is merged the program starts without it.
#if __has_include("app/engine/SPEngine.h")
#define SP_HAS_ENGINE 1
#include "VXKit/VXUniversalAccessHelper.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPEngineDelegate.h"
#include "app/engine/SPTriggerable.h"
#include "app/interface/SPRunDelegate.h"
#else
#define SP_HAS_ENGINE 0
#endif

SPProgram::SPProgram(LineSink lines) : lines_(std::move(lines)) {}

SPProgram::~SPProgram() { stop(); }

void SPProgram::registerSettings() { SPDefaultSettings::registerDefaults(); }

bool SPProgram::hasEngine() { return SP_HAS_ENGINE; }

void SPProgram::start() {
    started_ = true;
#if SP_HAS_ENGINE
    VXUniversalAccessHelper::sharedInstance().refreshState();
    delegate_ = std::make_shared<SPRunDelegate>(lines_);
    SPEngine& engine = SPEngine::sharedInstance();
    engine.setDelegate(delegate_);
    engine.start();
#endif
}

bool SPProgram::choose(const std::string& clickName) {
#if SP_HAS_ENGINE
    if (SPTriggerable* entry = SPEngine::sharedInstance().entryNamed(clickName)) {
        entry->performTriggeredAction();
        return true;
    }
#endif
    return false;
}

void SPProgram::stop() {
    if (!started_) return;
    started_ = false;
#if SP_HAS_ENGINE
    SPEngine::destroySharedInstance();
#endif
    VXUIElementHelper::stopSharedInstance();
}
