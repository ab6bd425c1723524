// The program's sounds on a real desktop: played on the desktop's sound server (as the server
// itself tells), silent without one, and told in the transcript either way.
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/SoundServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

const platform::Dictionary kClickSounds = {{"SoundsOn", true}, {"SoundsClick", "Click 1"}, {"SoundsVolume", 0.5}};

size_t linesWith(const std::string& transcript, const std::string& text) {
    size_t count = 0;
    for (size_t at = transcript.find(text); at != std::string::npos; at = transcript.find(text, at + 1)) ++count;
    return count;
}

// The program with click sounds on, beside the widget factory (and a sound server when asked);
// a rest on the factory's check box clicks it.
struct SoundingDesktop {
    RealDesktop desktop;
    std::unique_ptr<SoundServer> server;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    StillpressRun& run;

    explicit SoundingDesktop(bool withSoundServer)
        : server(withSoundServer ? std::make_unique<SoundServer>(desktop.folder()) : nullptr),
          run(desktop.startStillpress(
              kClickSounds, {}, StillpressRun::Start::later,
              server ? ChildProcess::Environment{{"PULSE_SERVER", server->address()}} : ChildProcess::Environment{})) {
        if (!run.waitForLine("engine started", 20s)) throw std::runtime_error("the program did not start");
    }

    // Rests on the factory's check box until the program has clicked it and told the sound.
    bool clickTheCheckBox(size_t soundsBefore) {
        const AtspiNode box = sensitiveCheckBox(desktop.atspi(), *factory.node);
        const Extents frame = *desktop.atspi().extents(box);
        desktop.user().moveTo(frame.centreX() + static_cast<int>(soundsBefore % 2), frame.centreY());
        return eventually(
            [&] { return linesWith(run.transcript(), "sound: Click1-Single at volume 0.50") > soundsBefore; }, 10s);
    }
};

}  // namespace

TEST(DesktopSounds, AClickSoundsOnTheDesktopsSoundServer) {
    SKIP_WITHOUT_REAL_DESKTOP();
    SoundingDesktop world(true);
    ASSERT_TRUE(world.clickTheCheckBox(0)) << world.run.transcript();
    EXPECT_TRUE(eventually([&] { return world.server->streamsPlayed() >= 1; }, 10s)) << world.run.transcript();
    EXPECT_TRUE(world.run.waitForLine("click: Click at", 5s)) << world.run.transcript();
    EXPECT_EQ(linesWith(world.run.transcript(), "no sound server"), 0u) << world.run.transcript();
}

TEST(DesktopSounds, WithoutASoundServerClicksAreSilentWithOneLogLineAndStillTold) {
    SKIP_WITHOUT_REAL_DESKTOP();
    SoundingDesktop world(false);
    ASSERT_TRUE(world.clickTheCheckBox(0)) << world.run.transcript();
    // Away and back: the second rest clicks and sounds again.
    world.desktop.user().moveTo(600, 700);
    std::this_thread::sleep_for(std::chrono::duration<double>(2 * StillpressRun::kDwellTimeSeconds));
    ASSERT_TRUE(world.clickTheCheckBox(1)) << world.run.transcript();
    EXPECT_TRUE(eventually([&] { return linesWith(world.run.transcript(), "no sound server") == 1; }, 5s))
        << world.run.transcript();
    EXPECT_EQ(linesWith(world.run.transcript(), "no sound server"), 1u) << world.run.transcript();
    EXPECT_TRUE(world.run.process().running());
}
