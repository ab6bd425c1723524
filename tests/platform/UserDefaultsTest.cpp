#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <thread>

using platform::Array;
using platform::Data;
using platform::Date;
using platform::Dictionary;
using platform::PropertyList;
using platform::ServiceInstallation;
using platform::SystemLog;
using platform::UserDefaults;
using platform::Value;
using platform::test::ScratchFolder;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemLog::setOutput(SystemLog::Output::None);
        SystemLog::clearRecordedLines();
    }
    void TearDown() override { SystemLog::setOutput(SystemLog::Output::Stderr); }

    std::filesystem::path settingsFile() const { return folder / "Preferences" / "org.example.Test.plist"; }

    static std::vector<std::string> filesIn(const std::filesystem::path& path) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder folder;
};

}  // namespace

TEST_F(UserDefaultsTest, ApplicationDomainOverridesRegisteredValues) {
    UserDefaults defaults;
    defaults.registerDefaults({{"DwellTimeSeconds", 0.6}, {"SoundsClick", "Click 1"}});
    defaults.registerDefaults({{"SoundsOn", true}});  // adds, keeps the earlier entries
    defaults.setDouble("DwellTimeSeconds", 0.6);
    defaults.setDouble("DwellTimeSeconds", 1.5);
    EXPECT_EQ(defaults.doubleForKey("DwellTimeSeconds"), 1.5);
    EXPECT_EQ(defaults.stringForKey("SoundsClick"), "Click 1");
    EXPECT_EQ(defaults.persistentDomain(), (Dictionary{{"DwellTimeSeconds", 1.5}}));
    EXPECT_EQ(defaults.dictionaryRepresentation(),
              (Dictionary{{"DwellTimeSeconds", 1.5}, {"SoundsClick", "Click 1"}, {"SoundsOn", true}}));

    defaults.removeObjectForKey("DwellTimeSeconds");
    EXPECT_EQ(defaults.doubleForKey("DwellTimeSeconds"), 0.6);
    defaults.setObject("SoundsClick", Value());  // null removes, like nil
    EXPECT_EQ(defaults.stringForKey("SoundsClick"), "Click 1");
    EXPECT_TRUE(defaults.persistentDomain().empty());
}

TEST_F(UserDefaultsTest, TypedGettersCoerceLikeTheOriginal) {
    struct Row {
        const char* name;
        Value stored;
        bool boolean;
        int64_t integer;
        double real;
        std::optional<std::string> text;
    };
    const Row rows[] = {
        {"missing", Value(), false, 0, 0.0, std::nullopt},
        {"YES", true, true, 1, 1.0, "1"},
        {"NO", false, false, 0, 0.0, "0"},
        {"integer", -42, true, -42, -42.0, "-42"},
        {"unsigned", std::numeric_limits<unsigned long long>::max(), true, -1, 18446744073709551615.0,
         "18446744073709551615"},
        {"real", 2.75, true, 2, 2.75, "2.75"},
        {"small real", 0.25, true, 0, 0.25, "0.25"},
        {"string YES", "YES", true, 0, 0.0, "YES"},
        {"string true", "true", true, 0, 0.0, "true"},
        {"string 1", "1", true, 1, 1.0, "1"},
        {"string with spaces and zeros", "  007.5kg", true, 7, 7.5, "  007.5kg"},
        {"string NO", "NO", false, 0, 0.0, "NO"},
        {"string negative", "-12", true, -12, -12.0, "-12"},
        {"string overflowing", "99999999999999999999", true, std::numeric_limits<int64_t>::max(), 1e20,
         "99999999999999999999"},
        {"empty string", "", false, 0, 0.0, ""},
        {"array", Value::array({1}), false, 0, 0.0, std::nullopt},
        {"dictionary", Value::dictionary({{"a", 1}}), false, 0, 0.0, std::nullopt},
        {"data", Data{1}, false, 0, 0.0, std::nullopt},
        {"date", Date{5}, false, 0, 0.0, std::nullopt},
    };
    UserDefaults defaults;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        defaults.setObject("key", row.stored);
        EXPECT_EQ(defaults.boolForKey("key"), row.boolean);
        EXPECT_EQ(defaults.integerForKey("key"), row.integer);
        EXPECT_EQ(defaults.doubleForKey("key"), row.real);
        EXPECT_EQ(defaults.floatForKey("key"), static_cast<float>(row.real));
        EXPECT_EQ(defaults.stringForKey("key"), row.text);
        EXPECT_EQ(defaults.arrayForKey("key").has_value(), row.stored.isArray());
        EXPECT_EQ(defaults.dictionaryForKey("key").has_value(), row.stored.isDictionary());
        EXPECT_EQ(defaults.dataForKey("key").has_value(), row.stored.isData());
        EXPECT_EQ(defaults.objectForKey("key"), row.stored);
    }
    defaults.setFloat("float", 0.6f);
    EXPECT_EQ(defaults.objectForKey("float"), Value(0.6));
    EXPECT_EQ(defaults.floatForKey("float"), 0.6f);
    defaults.setInteger("integer", std::numeric_limits<int64_t>::min());
    EXPECT_EQ(defaults.integerForKey("integer"), std::numeric_limits<int64_t>::min());
}

TEST_F(UserDefaultsTest, EveryWriteIsSavedAtOnceForTheNextInstance) {
    const Dictionary written{
        {"AutoClickOn", true},
        {"ClickCountDwell", std::numeric_limits<unsigned long long>::max()},
        {"DwellTimeSeconds", 0.6},
        {"AnimationColor", Data{0, 1, 2}},
        {"ApplicationList", Value::array({Value::dictionary({{"bundleId", "org.example.App"}})})},
        {"values.with.dots", "kept whole"},
    };
    UserDefaults first(settingsFile());
    for (const auto& [key, value] : written) first.setObject(key, value);
    first.setFloat("DwellTimeSeconds", 0.6f);
    first.setObject("Removed", 1);
    first.removeObjectForKey("Removed");

    UserDefaults second(settingsFile());  // while the first still lives: nothing waits for exit
    EXPECT_EQ(second.persistentDomain(), written);
    EXPECT_TRUE(second.objectForKey("ClickCountDwell").isUnsigned());
    auto file = PropertyList::readFile(settingsFile());
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(*file, Value(written));
    EXPECT_TRUE(SystemLog::recordedLines().empty());
}

TEST_F(UserDefaultsTest, InstancesSharingAFileMergeKeyByKey) {
    {
        UserDefaults setup(settingsFile());
        setup.setObject("Shared", "old");
        setup.setObject("Doomed", 1);
    }
    UserDefaults one(settingsFile()), two(settingsFile());
    one.setObject("OnlyOne", 1);
    two.setObject("OnlyTwo", 2);  // two never saw OnlyOne, and must not undo it
    one.removeObjectForKey("Doomed");
    two.setObject("Shared", "new");
    one.setObject("OnlyOne", 11);

    UserDefaults reader(settingsFile());
    EXPECT_EQ(reader.persistentDomain(), (Dictionary{{"OnlyOne", 11}, {"OnlyTwo", 2}, {"Shared", "new"}}));
}

TEST_F(UserDefaultsTest, UnreadableFileIsKeptAsideReportedAndDefaultsServe) {
    const std::pair<const char*, std::string> cases[] = {
        {"corrupt", "<plist><dict><key>AutoClickOn</key><tru"},
        {"not a dictionary", "<plist><array><string>x</string></array></plist>"},
        {"binary garbage", "bplist00\xff\xff\xff"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        ScratchFolder home;
        const auto file = home / "settings.plist";
        ScratchFolder::writeText(file, contents);
        SystemLog::clearRecordedLines();

        UserDefaults defaults(file);
        defaults.registerDefaults({{"AutoClickOn", false}, {"DwellTimeSeconds", 0.6}});
        EXPECT_FALSE(defaults.boolForKey("AutoClickOn"));
        EXPECT_EQ(defaults.doubleForKey("DwellTimeSeconds"), 0.6);

        auto names = filesIn(home.path());
        ASSERT_EQ(names.size(), 2u);  // the lock file and the kept file
        EXPECT_TRUE(names[0].starts_with("settings.plist.corrupt-")) << names[0];
        EXPECT_EQ(ScratchFolder::readText(home / names[0]), contents);
        auto lines = SystemLog::recordedLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, SystemLog::Level::Error);
        EXPECT_NE(lines[0].line.find("moved aside"), std::string::npos) << lines[0].line;

        defaults.setBool("AutoClickOn", true);
        EXPECT_TRUE(UserDefaults(file).boolForKey("AutoClickOn"));
        EXPECT_EQ(ScratchFolder::readText(home / names[0]), contents);
    }
}

TEST_F(UserDefaultsTest, FailedSavesAreKeptAndRetried) {
    ScratchFolder::writeText(folder / "Preferences", "a file where the folder should be");
    UserDefaults defaults(settingsFile());
    defaults.setObject("Kept", 1);
    EXPECT_EQ(defaults.integerForKey("Kept"), 1);
    EXPECT_FALSE(SystemLog::recordedLines().empty());
    EXPECT_FALSE(defaults.synchronize());

    std::filesystem::remove(folder / "Preferences");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(settingsFile()).integerForKey("Kept"), 1);
}

TEST_F(UserDefaultsTest, ListenersHearSetsRemovalsAndRegistrationChanges) {
    UserDefaults defaults;
    defaults.setObject("Overridden", 1);
    defaults.registerDefaults({{"Same", 1}});
    std::vector<std::string> heard;
    auto token = defaults.addChangeListener([&](const std::string& key) {
        heard.push_back(key + "=" + defaults.objectForKey(key).description());  // may read back
    });

    defaults.setInteger("Count", 1);
    defaults.setInteger("Count", 1);  // equal values are announced too
    defaults.removeObjectForKey("Count");
    defaults.registerDefaults({{"Same", 1}, {"Overridden", 2}, {"New", "x"}});
    EXPECT_EQ(heard, (std::vector<std::string>{"Count=1", "Count=1", "Count=null", "New=\"x\""}));

    token.reset();
    defaults.setBool("Count", true);
    EXPECT_EQ(heard.size(), 4u);

    auto outlives = std::make_unique<UserDefaults>();
    auto late = outlives->addChangeListener([](const std::string&) {});
    outlives.reset();
    late.reset();  // after its defaults are gone
}

TEST_F(UserDefaultsTest, ConcurrentReadersWritersAndListeners) {
    UserDefaults memory;
    UserDefaults file(settingsFile());
    memory.registerDefaults({{"Registered", 5}});
    std::atomic<int> notices{0};
    auto token = memory.addChangeListener([&](const std::string&) { ++notices; });

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const std::string mine = "Thread" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                memory.setInteger(mine, i);
                memory.setObject("Shared", Value::array({t, i}));
                EXPECT_EQ(memory.integerForKey("Registered"), 5);
                EXPECT_EQ(memory.integerForKey(mine), i);
                (void)memory.dictionaryRepresentation();
                if (i % 20 == 0) file.setInteger(mine, i);
            }
            file.setInteger(mine, 199);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(notices.load(), 4 * 400);
    EXPECT_EQ(memory.arrayForKey("Shared")->size(), 2u);
    UserDefaults reread(settingsFile());
    for (int t = 0; t < 4; ++t) EXPECT_EQ(reread.integerForKey("Thread" + std::to_string(t)), 199);
}

TEST_F(UserDefaultsTest, StandardIsTheInstalledInstanceOrAnInMemoryFallback) {
    UserDefaults& fallback = UserDefaults::standard();
    EXPECT_TRUE(fallback.filePath().empty());
    auto installed = std::make_unique<UserDefaults>(settingsFile());
    ServiceInstallation<UserDefaults> installation(*installed);
    EXPECT_EQ(&UserDefaults::standard(), installed.get());
    installed.reset();  // destroying the installed instance uninstalls it
    EXPECT_EQ(&UserDefaults::standard(), &fallback);
}
