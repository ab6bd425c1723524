#pragma once

#include "VXKit/VXUIElementHelper.h"
#include "VXKit/VXUniversalAccessHelper.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPTouchTracking.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimUser.h"

// A session with a frontmost editor and the engine started, clicking on.
struct EngineSession {
    platform::sim::Session session;
    platform::sim::Application& editor;

    EngineSession() : editor(session.workspace().launch("com.example.editor", "Editor")) {
        session.setAccessibilityTrusted(true);
        session.workspace().activate(editor.pid());
        SPDefaultSettings::registerDefaults();
        SPResetTouchTracking();
        platform::UserDefaults::standard().setBool("SP2HasRunTutorial", true);
        platform::UserDefaults::standard().setBool("AutoClickOn", true);
        VXUniversalAccessHelper::sharedInstance().refreshState();
        SPEngine::sharedInstance().start();
    }
    ~EngineSession() {
        SPEngine::destroySharedInstance();
        VXUIElementHelper::stopSharedInstance();
    }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
    SPEngine& engine() { return SPEngine::sharedInstance(); }
    platform::sim::SimUser& user() { return session.user(); }
};
