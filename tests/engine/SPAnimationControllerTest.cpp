#include "app/engine/SPAnimationController.h"
#include "app/engine/SPColorArchive.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/ui/Graphics.h"
#include "tests/engine/OverlayFixture.h"
#include "tests/support/WakeUps.h"

#include <cmath>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;

namespace {

class SPAnimationControllerTest : public OverlayFixture {
protected:
    // Draws one redraw and tells whether anything was drawn.
    bool drawsSomething() {
        anim.window().display();
        const platform::Bitmap& s = anim.window().surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y).alpha) return true;
        return false;
    }
    // Redraws until the "main" block ends itself; the number of redraws it drew frames for.
    int flashLength() {
        int frames = 0;
        while (anim.isDrawingKey("main") && frames < 200) {
            anim.window().display();
            if (anim.isDrawingKey("main")) ++frames;
        }
        return frames;
    }

    SPAnimationController anim;
};

}  // namespace

TEST_F(SPAnimationControllerTest, ShowsWhileBlocksAreRegisteredAndDrawsThemInTheFixedOrder) {
    std::vector<std::string> drawn;
    auto block = [&](std::string name) {
        return [&drawn, name](platform::Graphics&, const Rect&) { drawn.push_back(name); };
    };
    EXPECT_FALSE(anim.window().isVisible());
    for (const char* key : {"other", "underlay", "symbol", "countdown", "main"})
        anim.registerDrawBlockForKey(key, block(key));
    anim.registerDrawBlockForKey("main", block("second main"));
    EXPECT_TRUE(anim.window().isVisible());
    EXPECT_EQ(anim.window().level(), platform::windowLevel(platform::WindowLevelKey::screenSaver));
    anim.window().display();
    EXPECT_EQ(drawn, (std::vector<std::string>{"main", "countdown", "symbol", "underlay"}));

    for (const char* key : {"main", "countdown", "symbol", "underlay"}) {
        EXPECT_TRUE(anim.window().isVisible()) << key;
        anim.unregisterDrawBlockForKey(key);
    }
    // A block under another key is never drawn, yet it is registered and keeps the overlay up.
    EXPECT_TRUE(anim.isDrawingKey("other"));
    anim.unregisterDrawBlockForKey("other");
    EXPECT_FALSE(anim.window().isVisible());
    drawn.clear();
    runFor(0.1);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(SPAnimationControllerTest, BlocksMayUnregisterThemselvesWhileTheyRun) {
    int runs = 0;
    anim.registerDrawBlockForKey("symbol", [&](platform::Graphics&, const Rect&) {
        ++runs;
        anim.unregisterDrawBlockForKey("underlay");
        anim.unregisterDrawBlockForKey("symbol");
        EXPECT_TRUE(anim.window().isVisible());  // not inside the draw pass
    });
    anim.registerDrawBlockForKey("underlay", [&](platform::Graphics&, const Rect&) { ++runs; });
    anim.window().display();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(anim.window().isVisible());
    runFor(0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SPAnimationControllerTest, FollowsThePointerInEveryModeAndLetsClicksThrough) {
    auto& below = desktop.server().openWindow(300, "Editor", Rect(300, 300, 400, 300));
    pointAt({400, 500});
    anim.doCountdownAnimation();
    EXPECT_EQ(anim.window().frame(), Rect(368, 468, 64, 64));
    pointAt({450, 420});
    runFor(0.05, platform::RunLoopMode::EventTracking);
    EXPECT_EQ(anim.window().frame(), Rect(418, 388, 64, 64));
    pointAt({460, 430});
    runFor(0.05, platform::RunLoopMode::Modal);
    EXPECT_EQ(anim.window().frame().origin, (Point{428, 398}));
    EXPECT_EQ(desktop.server().windowList().front().number, anim.window().windowNumber());
    EXPECT_EQ(desktop.server().windowAtPoint({460, 430})->number, below.windowNumber());
}

// A still overlay (a symbol alone) has no timer: it costs no wake-up at rest and follows the
// moves the tap reports once per run-loop pass, without redrawing. Only something that moves
// brings the frame timer back, and it goes when that ends.
TEST_F(SPAnimationControllerTest, AStillOverlayWakesNothingAndFollowsReportedMovesWithoutRedrawing) {
    int draws = 0;
    pointAt({400, 500});
    anim.registerDrawBlockForKey("symbol", [&](platform::Graphics&, const Rect&) { ++draws; });
    runFor(0.2);  // the start's settings are taken at 0.1 s; their frames, drawn ahead, come after
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(mainLoopWakeUps(60), 0);

    platform::dispatch::asyncMain([&] {
        for (Point p : {Point{410, 500}, Point{420, 510}}) {
            pointAt(p);
            anim.pointerDidMove({p.x, 900 - p.y});  // as the tap reports it: y down
        }
        EXPECT_EQ(anim.window().frame().origin, (Point{368, 468}));  // not yet: once, after the pass
    });
    runFor(0.1);
    EXPECT_EQ(anim.window().frame(), Rect(388, 478, 64, 64));
    EXPECT_EQ(draws, 1);

    anim.doFlashAnimationForClickType(1);
    EXPECT_GE(mainLoopWakeUps(1.0), 10);  // one a frame while the flash plays
    EXPECT_FALSE(anim.isDrawingKey("main"));
    const int afterFlash = draws;
    EXPECT_GE(afterFlash, 11);
    EXPECT_EQ(mainLoopWakeUps(60), 0);
    EXPECT_EQ(draws, afterFlash);
    EXPECT_TRUE(anim.window().isVisible());
}

// The ring's frame comes from the clock: a main thread held up for 0.1 s does not make the
// countdown outlast the dwell.
TEST_F(SPAnimationControllerTest, CountdownEndsWhenTheDwellEndsEvenWhenTheMainThreadWasHeld) {
    const double start = now();
    anim.doCountdownAnimation();
    platform::dispatch::afterMain(0.2, [] { platform::Clock::current().sleepFor(0.1); });
    runFor(0.59);
    EXPECT_TRUE(anim.isDrawingKey("countdown"));
    runFor(0.6 + 0.021 - (now() - start));
    EXPECT_FALSE(anim.isDrawingKey("countdown"));
    EXPECT_FALSE(anim.window().isVisible());
}

// A hidden countdown shows again when it restarts, and ends by its time all the same: a rest
// that ends without a dwell (a click by hand) leaves nothing running.
TEST_F(SPAnimationControllerTest, CountdownFirstFramesAreBlankAndARestartShowsItAgain) {
    anim.doCountdownAnimation();
    EXPECT_FALSE(drawsSomething());  // frame 0: alpha below zero, clamped, not wrapped
    runFor(0.07);                    // frame 3: alpha zero
    EXPECT_FALSE(drawsSomething());
    runFor(0.2);
    EXPECT_TRUE(drawsSomething());
    anim.hideCountdownAnimation();
    EXPECT_FALSE(drawsSomething());
    runFor(0.2);
    EXPECT_TRUE(anim.isDrawingKey("countdown"));  // hidden, not ended
    anim.resetCountdown();
    runFor(0.3);
    EXPECT_TRUE(drawsSomething());
    anim.hideCountdownAnimation();
    runFor(0.3 + 0.021);  // to the first redraw after the dwell
    EXPECT_FALSE(anim.isDrawingKey("countdown"));
    EXPECT_FALSE(anim.window().isVisible());
}

TEST_F(SPAnimationControllerTest, SizesAndCountdownLengthFollowTheSettings) {
    struct Case {
        double size, dwell;
        double side;
        uint64_t countdownFrames;
    };
    // The dwell time is the tap's (clamped to 0.05…10 s, NaN as the registered 0.6 s), so the
    // countdown ends when the dwell timer fires.
    const Case cases[] = {
        {0.2, 0.6, 64, 30}, {0, 0.1, 32, 5},     {2, 1.0, 320, 50},    {NAN, 0.6, 32, 30},
        {-1, -1, 32, 2},    {0.5, NAN, 160, 30}, {0.2, 1000, 64, 500},
    };
    for (const Case& c : cases) {
        session().defaults().setObject("AnimationSize", c.size);
        session().defaults().setObject("DwellTimeSeconds", c.dwell);
        anim.renderFrames();
        EXPECT_EQ(anim.boxSide(), c.side) << c.size;
        EXPECT_EQ(anim.countdownFrameCount(), c.countdownFrames) << c.dwell;
    }
    // A size change while shown resizes the overlay once the frames are rendered again.
    session().defaults().setObject("AnimationSize", 0.2);
    anim.renderFrames();
    anim.doCountdownAnimation();
    session().defaults().setObject("AnimationSize", 0.5);
    runFor(0.15);
    EXPECT_EQ(anim.window().frame().size, (platform::Size{160, 160}));
}

TEST_F(SPAnimationControllerTest, FlashFramesAreDrawnAheadOfTheirFirstPlay) {
    runFor(0.01);
    EXPECT_TRUE(anim.flashFrames().isDrawnWhole());
    // A change of size is taken 0.1 s later; its frames are drawn on a worker, none on the main
    // thread when they play.
    session().defaults().setObject("AnimationSize", 1.0);
    runFor(0.15);
    EXPECT_EQ(anim.flashFrames().side(), 320);
    EXPECT_TRUE(anim.flashFrames().isDrawnWhole());
    // Until they come, a flash draws its frames as it plays.
    session().defaults().setObject("AnimationSize", 0.5);
    anim.renderFrames();
    EXPECT_EQ(anim.flashFrames().side(), 160);
    EXPECT_FALSE(anim.flashFrames().isDrawnWhole());
    anim.doFlashAnimationForClickType(1);
    EXPECT_EQ(flashLength(), 10);
}

TEST_F(SPAnimationControllerTest, FlashesPerClickType) {
    struct Case {
        int32_t type;
        int frames;  // -1: stays until stopped
    };
    const Case cases[] = {{1, 10}, {2, 15}, {6, 20}, {4, 7}, {3, -1}, {0, 0}, {5, 0}, {7, 0}, {9, 0}};
    for (const Case& c : cases) {
        anim.doFlashAnimationForClickType(c.type);
        if (c.frames < 0) {
            EXPECT_EQ(flashLength(), 200) << c.type;
            anim.stopFlashAnimation();
        } else {
            EXPECT_EQ(flashLength(), c.frames) << c.type;
        }
        EXPECT_FALSE(anim.isDrawingKey("main"));
    }
    // A second flash restarts with its own frames.
    anim.doFlashAnimationForClickType(2);
    anim.window().display();
    anim.doFlashAnimationForClickType(1);
    EXPECT_EQ(flashLength(), 10);
}

TEST_F(SPAnimationControllerTest, AHeldDragThrobsThroughARenderAndTheDiscStaysUntilStopped) {
    anim.doFlashAnimationForClickType(3);
    anim.setThrob(true);
    std::vector<platform::Bitmap> cycle;
    for (int i = 0; i < 4 + 16; ++i) {
        anim.window().display();
        cycle.push_back(anim.window().surface());
    }
    EXPECT_EQ(cycle[4], cycle[12]);
    EXPECT_EQ(cycle[11], cycle[19]);
    EXPECT_FALSE(cycle[4] == cycle[6]);
    // New frames mid-drag (the colour changed): the drag's disc goes on throbbing.
    session().defaults().setObject("AnimationColor", SPColorArchive::encode({0, 0, 1, 1}));
    runFor(0.15);
    EXPECT_TRUE(anim.isDrawingKey("main"));
    anim.window().display();
    EXPECT_GT(anim.window().surface().colorAt(32, 32).blue, 0.9);
    anim.stopFlashAnimation();
    EXPECT_FALSE(anim.throb());
    EXPECT_FALSE(anim.window().isVisible());
}

TEST_F(SPAnimationControllerTest, AnimationSwitchesGateStartsAndStopRunningOnes) {
    anim.doFlashAnimationForClickType(3);
    anim.doCountdownAnimation();
    session().defaults().setBool("AnimationOn", false);
    EXPECT_FALSE(anim.isDrawingKey("main"));
    EXPECT_FALSE(anim.isDrawingKey("countdown"));
    anim.doFlashAnimationForClickType(1);
    anim.doCountdownAnimation();
    EXPECT_FALSE(anim.window().isVisible());
    session().defaults().setBool("AnimationOn", true);
    session().defaults().setBool("AnimationCountdownOn", false);
    anim.doCountdownAnimation();
    EXPECT_FALSE(anim.isDrawingKey("countdown"));
    anim.doFlashAnimationForClickType(1);
    EXPECT_TRUE(anim.isDrawingKey("main"));
}

TEST_F(SPAnimationControllerTest, HaloColourIsReadOnlyFromTheStoredForm) {
    using platform::Value;
    const platform::Color fallback = SPAnimationController::kDefaultHaloColor;
    struct Case {
        const char* what;
        Value stored;
        platform::Color color;
    };
    platform::Data truncated = SPColorArchive::encode({0, 1, 0, 1});
    truncated.pop_back();
    const Case cases[] = {
        {"stored", SPColorArchive::encode({0, 1, 0, 0.5}), {0, 1, 0, 0.5}},
        {"truncated", truncated, fallback},
        {"other bytes", platform::Data{0x04, 0x0b, 's', 't', 'r', 'e', 'a', 'm'}, fallback},
        {"a string", "#00FF00FF", fallback},
        {"a number", 3, fallback},
        {"nothing", Value(), fallback},
    };
    for (const Case& c : cases) {
        session().defaults().setObject("AnimationColor", c.stored);
        const platform::Color got = anim.haloColor();
        EXPECT_NEAR(got.red, c.color.red, 1e-6) << c.what;
        EXPECT_NEAR(got.green, c.color.green, 1e-6) << c.what;
        EXPECT_NEAR(got.blue, c.color.blue, 1e-6) << c.what;
        EXPECT_NEAR(got.alpha, c.color.alpha, 1e-6) << c.what;
    }
    EXPECT_EQ(anim.haloColorWithAlpha(-0.3).alpha, 0);
    EXPECT_EQ(anim.haloColorWithAlpha(1.5).alpha, 1);
}
