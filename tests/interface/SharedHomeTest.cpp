// Two copies of the program on one home, as a user who starts it twice, or at login and by hand,
// has them: each keeps what the other saved. The copies are the program itself, started as its
// user starts it.
#include "platform/foundation/Value.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/IndependentReaders.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::test::ScratchFolder;
using stillpress::testing::ToolRun;

namespace {

// Five rests, each clicked once by the program, and two clicks of the user's own; paced on the
// wall clock (--real-time), so that two copies started together run side by side.
constexpr const char* kCountingScenario = R"({
  "name": "five clicks of the program's and two of the user's",
  "desktop": {"screens": [[0, 0, 1440, 900]],
              "applications": [{"name": "Editor", "active": true,
                                "windows": [{"title": "Letter", "frame": [100, 100, 700, 500]}]}]},
  "settings": {"AutoClickOn": true, "DwellTimeSeconds": 0.3},
  "pointer": [200, 300],
  "steps": [
    {"move": [[260, 300]], "speed": 3000}, {"rest": 0.7},
    {"move": [[320, 300]], "speed": 3000}, {"rest": 0.7},
    {"move": [[380, 300]], "speed": 3000}, {"rest": 0.7},
    {"move": [[440, 300]], "speed": 3000}, {"rest": 0.7},
    {"move": [[500, 300]], "speed": 3000}, {"rest": 0.7},
    {"move": [[560, 420]], "speed": 3000}, {"click": "left"}, {"click": "left"}, {"rest": 0.5}
  ]
})";

ToolRun runCopy(const fs::path& scenario, const fs::path& home, bool realTime) {
    std::vector<std::string> command = {STILLPRESS_PROGRAM, "--scenario", scenario.string(), "--home", home.string()};
    if (realTime) command.push_back("--real-time");
    return stillpress::testing::runTool(command);
}

// The two counts as Python's plistlib reads them from the settings file.
std::pair<std::string, std::string> countsIn(const fs::path& home) {
    std::string why;
    const auto read =
        stillpress::testing::plistlibReading(home / "Library" / "Preferences" / "com.quillfern.Stillpress.plist", &why);
    EXPECT_TRUE(read) << why;
    std::string dwell = "none", manual = "none";
    if (read)
        for (const auto& entry : (*read)[1]) {
            if (entry[0] == "ClickCountDwell") dwell = entry[1][1];
            if (entry[0] == "ClickCountManual") manual = entry[1][1];
        }
    return {dwell, manual};
}

}  // namespace

// Two copies counting side by side, then a third run: the settings file holds every click of all
// three runs, not those of the copy that saved last.
TEST(SharedHome, TwoCopiesCountingOnOneHomeAddUp) {
    ScratchFolder folder;
    ScratchFolder::writeText(folder / "counting.json", kCountingScenario);

    // What one run counts alone.
    const ToolRun alone = runCopy(folder / "counting.json", folder / "alone", false);
    ASSERT_EQ(alone.status, 0) << alone.output;
    EXPECT_EQ(countsIn(folder / "alone"), (std::pair<std::string, std::string>{"5", "2"}));

    const fs::path home = folder / "home";
    auto first = std::async(std::launch::async, [&] { return runCopy(folder / "counting.json", home, true); });
    auto second = std::async(std::launch::async, [&] { return runCopy(folder / "counting.json", home, true); });
    const ToolRun one = first.get(), two = second.get();
    EXPECT_EQ(one.status, 0) << one.output;
    EXPECT_EQ(two.status, 0) << two.output;
    EXPECT_EQ(countsIn(home), (std::pair<std::string, std::string>{"10", "4"}));

    const ToolRun third = runCopy(folder / "counting.json", home, false);
    EXPECT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(countsIn(home), (std::pair<std::string, std::string>{"15", "6"}));
}
