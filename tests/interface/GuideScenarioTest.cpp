#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Bitmap.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

double brightness(platform::Color c) { return (c.red + c.green + c.blue) / 3; }

}  // namespace

// The scenarios of the first run, the permission and the status menu, as a user runs them: each
// meets every expectation it writes down (pages and presses in order, the prompt, the login
// item, clicking on and off, the addresses opened), and the pictures show the guide hanging
// from the status item.
TEST(GuideScenarioTest, TheGuideScenariosRunAsTheyTell) {
    const struct {
        const char* file;
        const char* picture;  // one of its snapshots with the guide showing
    } scenarios[] = {
        {"first-run", "first-run-welcome"}, {"first-run-without-permission", "guide-access-granted"},
        {"access-lost", "guide-warning"},   {"upgrade", "guide-upgrade"},
        {"status-menu", nullptr},           {"welcome-keys", "welcome-keys-ticked"},
    };
    const platform::test::ScratchFolder scratch;
    const std::filesystem::path pictures = scratch / "pictures";
    for (const auto& each : scenarios) {
        SCOPED_TRACE(each.file);
        std::filesystem::remove_all(pictures);
        const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() /
                                                                   "scenarios" / (std::string(each.file) + ".json"));
        SPCommandLine commandLine;
        commandLine.snapshots = pictures;
        std::ostringstream out;
        EXPECT_EQ(SPScenarioRun::run(commandLine, scenario, out), 0) << out.str();
        EXPECT_EQ(out.str().find("expected: "), std::string::npos) << out.str();
        if (!each.picture) continue;
        const std::optional<platform::Bitmap> picture =
            platform::Bitmap::readPNG((pictures / (std::string(each.picture) + ".png")).string());
        ASSERT_TRUE(picture);
        // Just below the status item (x 1349, the menu bar 22 high) the nub; beside it the
        // desktop; further down the light box.
        EXPECT_GT(brightness(picture->colorAt(1349, 25)), 0.9);
        EXPECT_LT(brightness(picture->colorAt(1330, 25)), 0.8);
        EXPECT_GT(brightness(picture->colorAt(1080, 45)), 0.9);
    }
}
