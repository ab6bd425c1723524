#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"
#include "platform/ui/Sound.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(Sound, IsFoundByPlainNameInTheBundle) {
    EXPECT_TRUE(Sound::named("Click1-Single"));
    for (const char* bad : {"", "nothing", "../Sounds/Click1-Single", "Sounds/Click1-Single", ".."})
        EXPECT_FALSE(Sound::named(bad)) << bad;
}

TEST(Sound, VolumeIsClampedToTheUnitRange) {
    Sound sound = *Sound::named("HoverOn");
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {5.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (auto [given, kept] : cases) {
        sound.setVolume(given);
        EXPECT_EQ(sound.volume(), kept) << given;
    }
}

TEST(Sound, TheSessionRecordsEachPlayWithItsVolumeAndTime) {
    EXPECT_FALSE(Sound::named("LockDrag")->play());  // no session, no output
    sim::Session session;
    Sound lock = *Sound::named("LockDrag");
    lock.setVolume(0.25f);
    ASSERT_TRUE(lock.play());
    RunLoop::main().runFor(0.5);
    // Playing again at once is not refused while the first one may still sound.
    ASSERT_TRUE(lock.play());
    ASSERT_TRUE(lock.play());
    EXPECT_EQ(
        session.sounds().played().records(),
        (std::vector<sim::PlayedSound>{{"LockDrag", 0.25f, 0.0}, {"LockDrag", 0.25f, 0.5}, {"LockDrag", 0.25f, 0.5}}));
}
