#pragma once

#include "platform/sim/Session.h"
#include "platform/sim/SimScreens.h"
#include "platform/ui/ScreenList.h"

#include <vector>

// A simulated session with its screens in force, for tests of what the user sees.
struct DesktopSession {
    platform::sim::Session session;
    platform::sim::SimScreens screens;

    explicit DesktopSession(std::vector<platform::Rect> frames = {platform::Rect(0, 0, 1440, 900)}) {
        screens.setFrames(frames);
        platform::ScreenList::setShared(&screens);
    }
    ~DesktopSession() { platform::ScreenList::setShared(nullptr); }

    platform::sim::SimWindowServer& server() { return session.windowServer(); }
};
