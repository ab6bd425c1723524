#pragma once

#include "platform/sim/Session.h"

#include <vector>

// A simulated session with screens of the given frames, for tests of what the user sees.
struct DesktopSession {
    platform::sim::Session session;

    explicit DesktopSession(std::vector<platform::Rect> frames = {platform::Rect(0, 0, 1440, 900)}) {
        session.screens().setFrames(frames);
    }

    platform::sim::SimWindowServer& server() { return session.windowServer(); }
};
