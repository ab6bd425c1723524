#include "app/engine/SPColorArchive.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPPrefs.h"
#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/Session.h"
#include "tests/VXKit/ScratchBundle.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

using platform::Value;

namespace {

// A session whose home folder outlives it, so that a second session is a later run.
struct Home {
    platform::test::ScratchFolder scratch;
    std::filesystem::path path = scratch / "home";
    platform::sim::SessionOptions options() const {
        platform::sim::SessionOptions o;
        o.home = path;
        return o;
    }
};

struct Registered {
    const char* key;
    Value value;  // null: not registered
};

// The settings table with the value each key reads on a fresh domain.
const std::vector<Registered> kFreshDomain = {
    {"AutoClickOn", false},
    {"DefaultClick", 0},
    {"DwellTimeSeconds", 0.6},
    {"MoveDistancePixels", 10.0},
    {"DwellDistancePixels", 2.0},
    {"ResponsivenessSliderSetting", 3.0},
    {"AdvancedPrefsOn", Value()},
    {"AdvancedPrefsKeepOn", Value()},
    {"SP2HasRunTutorial", Value()},
    {"AppVersion", Value()},
    {"AvoidEdgesWhenDragging", Value()},
    {"AlwaysLockDrag", false},
    {"ModifiersOn", true},
    {"ExtraShortcuts", Value()},
    {"PrefsFloatOnTop", true},
    {"EnableTablet", true},
    {"ActivationInterval", 1.0},
    {"StatusItemHover", true},
    {"ClicksPanelEnabled", Value()},
    {"ClicksPanelShown", false},
    {"ClicksPanelClicks", Value::array({"Click", "Double-Click", "Drag", "HeldDrag", "Lock"})},
    {"ClicksPanelShowLockButton", true},
    {"ClicksPanelShowRevertButton", Value()},
    {"ClicksPanelOpacity2", 0.9},
    {"ClicksPanelStyle", 0},
    {"ClicksPanelSize", 0.33},
    {"ClicksPanelAutoHide", Value()},
    {"ClicksPanelFadeInterval", 2.0},
    {"SoundsOn", true},
    {"SoundsVolume", 0.5},
    {"SoundsClick", "Click 1"},
    {"SoundsDragDrop", "Default"},
    {"AnimationOn", true},
    {"AnimationCountdownOn", true},
    {"AnimationColor", SPColorArchive::encode({0.7411, 0, 0.7411, 1})},
    {"AnimationSize", 0.2},
    {"SymbolsOn", true},
    {"AutoDragOn", true},
    {"ApplicationList", platform::Array{}},
    {"ApplicationFilterType", 0},
    {"ApplicationFilterBlockAll", true},
    {"ShortcutsDictionary", platform::Dictionary{}},
    {"ClickCountDwell", 0},
    {"ClickCountManual", 0},
    {"ClickCountOn", true},
    {"PreventClickWhenOneFingerOnPad", 0},
    {"PreventDragReleaseWhenOneFingerOnPad", 0},
    {"QuickDragOn", false},
    {"QuickDragInterval", 0.75},
    {"PopupsUnderneath", false},
    {"PopupsSize", 0.33},
};

TEST(SPSettings, EveryKeyOfTheTableReadsItsRegisteredValueOnAFreshDomain) {
    platform::sim::Session session;
    SPDefaultSettings::registerDefaults();
    ASSERT_EQ(kFreshDomain.size(), SPPrefsKeys.size());
    for (size_t i = 0; i < kFreshDomain.size(); ++i) {
        const Registered& row = kFreshDomain[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(SPPrefsKeys[i].name, row.key);
        EXPECT_EQ(session.defaults().objectForKey(row.key), row.value)
            << session.defaults().objectForKey(row.key).description();
    }
    EXPECT_EQ(session.defaults().objectForKey("VXPopupInitialAlpha"), Value(0.4));
    EXPECT_EQ(session.defaults().objectForKey("VXPopupFullAlpha"), Value(0.9));
    EXPECT_EQ(session.defaults().objectForKey("ClassicStyle"), Value(true));
    // Registered values stay out of the user's domain.
    EXPECT_TRUE(session.defaults().persistentDomain().empty());
}

TEST(SPSettings, AWrittenValueSurvivesARestartAndRemovingItFollowsTheRegisteredValueAgain) {
    Home home;
    {
        platform::sim::Session session(home.options());
        SPDefaultSettings::registerDefaults();
        session.defaults().setFloat("DwellTimeSeconds", 1.25f);
        session.defaults().setDouble("MoveDistancePixels", 10.0);  // equal to the registered value
        session.defaults().setBool("DefaultClick", true);
    }
    platform::sim::Session session(home.options());
    SPDefaultSettings::registerDefaults();
    EXPECT_DOUBLE_EQ(session.defaults().doubleForKey("DwellTimeSeconds"), 1.25);
    EXPECT_EQ(session.defaults().integerForKey("DefaultClick"), 1);  // written as a boolean
    EXPECT_TRUE(session.defaults().persistentDomain().count("MoveDistancePixels"));
    session.defaults().removeObjectForKey("MoveDistancePixels");
    EXPECT_DOUBLE_EQ(session.defaults().doubleForKey("MoveDistancePixels"), 10.0);
    EXPECT_FALSE(session.defaults().persistentDomain().count("MoveDistancePixels"));
}

TEST(SPSettings, ACorruptSettingsFileIsKeptAsideAndTheDefaultsServe) {
    Home home;
    std::filesystem::create_directories(home.path / "Library" / "Preferences");
    const auto file = home.path / "Library" / "Preferences" / "com.quillfern.Stillpress.plist";
    std::ofstream(file) << "<?xml version=\"1.0\"?><plist><dict><key>AutoClickOn</key>";
    platform::SystemLog::clearRecordedLines();

    platform::sim::Session session(home.options());
    SPDefaultSettings::registerDefaults();
    EXPECT_FALSE(session.defaults().boolForKey("AutoClickOn"));
    EXPECT_DOUBLE_EQ(session.defaults().doubleForKey("DwellTimeSeconds"), 0.6);
    session.defaults().setBool("SoundsOn", false);

    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++keptAside;
    EXPECT_EQ(keptAside, 1);
    EXPECT_FALSE(platform::SystemLog::recordedLines().empty());
}

TEST(SPSettings, ClicksPanelClicksFollowsTheConfigurationListAtRegistration) {
    vxkit::test::ScratchBundle bundle;  // a bundle without a configuration file
    platform::sim::Session session;
    SPDefaultSettings::registerDefaults();
    EXPECT_EQ(session.defaults().objectForKey("ClicksPanelClicks"), Value(platform::Array{}));
}

struct Stored {
    const char* key;
    Value value;
    double expected;
};

TEST(SPPrefs, NumbersOfTheWrongTypeOrRangeNeverReachTheEngine) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Stored> rows = {
        {"DwellTimeSeconds", 0.3, 0.3},
        {"DwellTimeSeconds", 0.0, 0.05},
        {"DwellTimeSeconds", 1e9, 10},
        {"DwellTimeSeconds", std::nan(""), 0.6},
        {"DwellTimeSeconds", inf, 0.6},
        {"DwellTimeSeconds", "0.2", 0.6},
        {"MoveDistancePixels", -4.0, 1},
        {"DwellDistancePixels", 500, 50},
        {"ActivationInterval", 0.01, 0.2},
        {"ClicksPanelOpacity2", 0.0, 0.2},
        {"SoundsVolume", 5.0, 1},
        {"SoundsVolume", -1.0, 0},
        {"AnimationSize", Value::array({1}), 0.2},
        {"QuickDragInterval", 1e300, 5},
        {"QuickDragInterval", -inf, 0.75},
        {"ClicksPanelFadeInterval", 7.5, 7.5},  // no range offered
    };
    platform::sim::Session session;
    SPDefaultSettings::registerDefaults();
    for (const Stored& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value.description());
        session.defaults().setObject(row.key, row.value);
        EXPECT_DOUBLE_EQ(SPPrefs::numberValue(row.key), row.expected);
    }
    session.defaults().setObject("ApplicationFilterType", "1");
    EXPECT_EQ(SPPrefs::integerValue(SPPrefsKey::ApplicationFilterType), 0);
}

TEST(SPPrefs, ArraysSkipElementsOfTheWrongKindAndColoursAcceptOnlyTheirStoredForm) {
    platform::sim::Session session;
    SPDefaultSettings::registerDefaults();
    session.defaults().setObject("ClicksPanelClicks", Value::array({"Click", 3, Value::array({}), "Drag"}));
    EXPECT_EQ(SPPrefs::stringArray(SPPrefsKey::ClicksPanelClicks), (std::vector<std::string>{"Click", "Drag"}));
    session.defaults().setObject("ApplicationList",
                                 Value::array({"com.example.a", Value::dictionary({{"bundleId", "x"}})}));
    EXPECT_EQ(SPPrefs::dictionaryArray(SPPrefsKey::ApplicationList).size(), 1u);

    const platform::Color registered{0.7411, 0, 0.7411, 1};
    auto near = [](platform::Color a, platform::Color b) {
        return std::fabs(a.red - b.red) < 1e-6 && std::fabs(a.green - b.green) < 1e-6 &&
               std::fabs(a.blue - b.blue) < 1e-6 && std::fabs(a.alpha - b.alpha) < 1e-6;
    };
    EXPECT_TRUE(near(SPPrefs::colorValue(SPPrefsKey::AnimationColor), registered));
    platform::Data foreign = {0x04, 0x0b, 's', 't', 'r', 'e', 'a', 'm', 't', 'y', 'p', 'e', 'd'};
    session.defaults().setObject("AnimationColor", foreign);
    EXPECT_TRUE(near(SPPrefs::colorValue(SPPrefsKey::AnimationColor), registered));
    platform::Data outOfRange = SPColorArchive::encode({2, 0, 0, 1});
    session.defaults().setObject("AnimationColor", outOfRange);
    EXPECT_TRUE(near(SPPrefs::colorValue(SPPrefsKey::AnimationColor), registered));
    session.defaults().setObject("AnimationColor", SPColorArchive::encode({0, 0.5, 1, 1}));
    EXPECT_TRUE(near(SPPrefs::colorValue(SPPrefsKey::AnimationColor), {0, 0.5, 1, 1}));
}

TEST(SPSettings, TheDeclaredKeysAreBothListsAndTheShortcutKeysEachNamedOnce) {
    const auto namedOnce = [](const SPPrefsKeyRow& row) {
        EXPECT_TRUE(SPIsDeclaredPrefsKey(row.name)) << row.name;
        EXPECT_EQ(SPPrefsKeyRowNamed(row.name), &row) << row.name;
        const auto named = std::ranges::count(SPPrefsKeys, row.name, &SPPrefsKeyRow::name) +
                           std::ranges::count(SPExtraPrefsKeys, row.name, &SPPrefsKeyRow::name);
        EXPECT_EQ(named, 1) << row.name;
        // A range belongs to a number, and holds its registered value.
        if (row.range) {
            EXPECT_EQ(row.type, SPPrefsType::real) << row.name;
            EXPECT_LE(row.range->minimum, row.registered.number) << row.name;
            EXPECT_GE(row.range->maximum, row.registered.number) << row.name;
        }
    };
    std::ranges::for_each(SPPrefsKeys, namedOnce);
    std::ranges::for_each(SPExtraPrefsKeys, namedOnce);
    EXPECT_TRUE(SPIsDeclaredPrefsKey("SPShortcut.FnEquiv"));
    for (std::string_view key : {"", "autoclickon", "AutoClickOn ", "values.AutoClickOn", "SPShortcut."})
        EXPECT_FALSE(SPIsDeclaredPrefsKey(key)) << '"' << key << '"';
}

// A key named by text that nobody declared would read as unset and be observed forever without a
// notice; debug builds stop at the reading or observing call and name the key.
TEST(SPSettingsDeathTest, ReadingOrObservingAKeyNobodyDeclaredOrAsAnotherTypeStopsDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off: this build does not check the keys it reads";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::sim::Session session;
    SPDefaultSettings::registerDefaults();
    EXPECT_DEBUG_DEATH(SPPrefs::boolValue("AutoClikOn"), "undeclared settings key \"AutoClikOn\"");
    EXPECT_DEBUG_DEATH(SPPrefs::numberValue("DwellTime"), "undeclared settings key \"DwellTime\"");
    EXPECT_DEBUG_DEATH((void)SPObservePrefsKey("SPShortcut.", [] {}), "undeclared settings key \"SPShortcut.\"");
    EXPECT_DEBUG_DEATH(SPPrefsKeyPath("Sounds On"), "undeclared settings key \"Sounds On\"");
    // A declared key read as another type than its row gives would read its fallback for ever.
    EXPECT_DEBUG_DEATH(SPPrefs::numberValue(SPPrefsKey::AutoClickOn), "\"AutoClickOn\" read as another type");
    EXPECT_DEBUG_DEATH(SPPrefs::boolValue(SPPrefsKey::DwellTimeSeconds), "\"DwellTimeSeconds\" read as another type");
}

TEST(SPSettings, DeclaredKeysNamedByTextReadAndNotifyAsEver) {
    platform::sim::Session session;
    SPDefaultSettings::registerDefaults();
    EXPECT_DOUBLE_EQ(SPPrefs::numberValue("DwellTimeSeconds"), 0.6);
    int notices = 0;
    VXBlockObserver observer = SPObservePrefsKey("SPShortcut.Click", [&] { ++notices; });
    session.defaults().setObject("SPShortcut.Click", platform::Dictionary{});
    EXPECT_EQ(notices, 2);  // at once and after the change
    EXPECT_EQ(SPPrefsKeyPath(SPExtraPrefsKey::IgnoreFnKey), "values.IgnoreFnKey");
}

}  // namespace
