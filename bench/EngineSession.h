#pragma once

#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestDesktop.h"

// A session with a frontmost editor and the engine started, clicking on; the session ends the
// engine.
struct EngineSession : TestDesktop {
    platform::sim::Application& editor = launchInFront("com.example.editor", "Editor");

    EngineSession() {
        SPDefaultSettings::registerDefaults();
        SPResetTouchTracking();
        platform::UserDefaults::standard().setBool("SP2HasRunTutorial", true);
        platform::UserDefaults::standard().setBool("AutoClickOn", true);
        VXUniversalAccessHelper::sharedInstance().refreshState();
        SPEngine::sharedInstance().start();
    }
    SPEngine& engine() { return SPEngine::sharedInstance(); }
};
