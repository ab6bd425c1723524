#pragma once

#include "app/engine/SPColorArchive.h"
#include "platform/events/Input.h"
#include "platform/foundation/time/RunLoop.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

// A desktop with the feedback settings registered as the program registers them.
class OverlayFixture : public ::testing::Test {
protected:
    OverlayFixture() {
        session().defaults().registerDefaults({
            {"AnimationOn", true},
            {"AnimationCountdownOn", true},
            {"AnimationSize", 0.2},
            {"DwellTimeSeconds", 0.6},
            {"AnimationColor", SPColorArchive::encode({0.7411, 0, 0.7411, 1})},
            {"SymbolsOn", true},
        });
    }

    platform::sim::Session& session() { return desktop.session; }
    platform::TimePoint now() { return desktop.session.clock().now(); }
    void runFor(double seconds, platform::RunLoopMode mode = platform::RunLoopMode::Default) {
        platform::RunLoop::main().runFor(seconds, mode);
    }
    // Puts the pointer at a point of screen space (y up).
    void pointAt(platform::Point p) { platform::warpPointer({p.x, 900 - p.y}); }

    TestDesktop desktop{{.trusted = false}};
};
