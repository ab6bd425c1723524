#include "tests/engine/EngineWorld.h"
#include "tests/support/RowName.h"

#include "app/engine/SPMouseTap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ParamsRow {
    const char* what;
    const char* key;
    platform::Value value;
    double dwellTime, dwellRadius, moveRadius;
};
const ParamsRow kParamsRows[] = {
    {"a move distance", "MoveDistancePixels", 10.0, 0.6, 2.0, 9.0},
    {"a longer dwell", "DwellTimeSeconds", 1.5, 1.5, 2.0, 9.0},
    {"a dwell time that is no number", "DwellTimeSeconds", NAN, 0.6, 2.0, 9.0},
    {"a dwell too short to rest for", "DwellTimeSeconds", 0.0, 0.05, 2.0, 9.0},
    {"a dwell beyond the longest", "DwellTimeSeconds", 30.0, 10.0, 2.0, 9.0},
    {"a negative dwell distance", "DwellDistancePixels", -3.0, 0.6, 0.0, 9.0},
    {"a move distance below one point", "MoveDistancePixels", 0.5, 0.6, 2.0, 0.0},
    {"a dwell distance", "DwellDistancePixels", 4.0, 0.6, 4.0, 9.0},
};

class SPEngineTapSettings : public ::testing::TestWithParam<ParamsRow> {};

// The tap's parameters follow the settings, made safe: a dwell time that is not a number is the
// registered one, and one too short to rest for is raised.
TEST_P(SPEngineTapSettings, TheTapsParametersFollowTheSettingsWithinSafeBounds) {
    const ParamsRow& row = GetParam();
    EngineWorld w;
    EngineWorld::defaults().setObject(row.key, row.value);
    SPMouseTap& tap = w.engine().tap();
    EXPECT_NEAR(tap.dwellTime(), row.dwellTime, 1e-6);
    EXPECT_NEAR(tap.dwellRadius(), row.dwellRadius, 1e-6);
    EXPECT_NEAR(tap.moveRadius(), row.moveRadius, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(, SPEngineTapSettings, ::testing::ValuesIn(kParamsRows), rowsNamedBy(&ParamsRow::what));

// Switching on before start (a shortcut, scripting) must not run the tap with parameters nobody
// set: the engine's parameters are set when it is made, and start applies the state.
TEST(SPEngineSettings, BeforeStartTheTapHasTheSettingsAndClickingWaits) {
    TestDesktop session;
    SPDefaultSettings::registerDefaults();
    VXUniversalAccessHelper::sharedInstance().refreshState();
    SPEngine& engine = SPEngine::sharedInstance();
    EXPECT_NEAR(engine.tap().dwellTime(), 0.6, 1e-6);
    EXPECT_NEAR(engine.tap().moveRadius(), 9.0, 1e-6);
    platform::UserDefaults::standard().setBool("AutoClickOn", true);
    EXPECT_FALSE(engine.tap().isActive());
    engine.start();
    EXPECT_TRUE(engine.tap().isActive());
    EXPECT_EQ(engine.selectedClick()->name(), "Click");
}

TEST(SPEngineSettings, MadeWithoutPermissionClickingIsOff) {
    EngineWorld w(/*trusted=*/false);
    EXPECT_FALSE(w.engine().stillpressOn());
    EXPECT_FALSE(w.engine().tap().isActive());
    EXPECT_EQ(w.selected(), "No-Click");
}

}  // namespace
