#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/VirtualTime.h"
#include "tests/support/IndependentReaders.h"
#include "tests/support/LockHeldElsewhere.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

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

// Counts the files renamed onto one name in a folder (what every atomic save ends with), as the
// folder's watchers see them.
class RenamesOnto {
public:
    explicit RenamesOnto(const std::filesystem::path& file)
        : name_(file.filename()), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        std::filesystem::create_directories(file.parent_path());
        EXPECT_GE(inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_TO), 0);
    }
    ~RenamesOnto() { ::close(fd_); }
    int count() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && name_ == event->name) ++count_;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count_;
    }

private:
    std::string name_;
    int fd_;
    int count_ = 0;
};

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

    // The settings file as Python's plistlib reads it, compared with what it should hold.
    static void expectFileHolds(const std::filesystem::path& file, const Dictionary& expected) {
        std::string why;
        const auto read = stillpress::testing::plistlibReading(file, &why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(*read, stillpress::testing::typedJson(Value(expected)));
        EXPECT_TRUE(stillpress::testing::xmllintWellFormed(file, &why)) << why;
    }
    static std::vector<std::string> linesWith(const std::string& text) {
        std::vector<std::string> found;
        for (const auto& entry : SystemLog::recordedLines())
            if (entry.line.find(text) != std::string::npos) found.push_back(entry.line);
        return found;
    }

    platform::testing::VirtualTime time;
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

TEST_F(UserDefaultsTest, SynchronizeSavesEveryWriteForTheNextInstance) {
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
    EXPECT_TRUE(first.synchronize());
    EXPECT_EQ(time.now(), 0.0);  // at once

    UserDefaults second(settingsFile());  // while the first still lives: nothing waits for exit
    EXPECT_EQ(second.persistentDomain(), written);
    EXPECT_TRUE(second.objectForKey("ClickCountDwell").isUnsigned());
    auto file = PropertyList::readFile(settingsFile());
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(*file, Value(written));
    EXPECT_TRUE(SystemLog::recordedLines().empty());
}

// Writers sharing the file, each saving behind, keep each other's keys, whichever saves first.
TEST_F(UserDefaultsTest, InstancesSharingAFileMergeKeyByKey) {
    {
        UserDefaults setup(settingsFile());
        setup.setObject("Shared", "old");
        setup.setObject("Doomed", 1);
    }  // saved as it goes
    UserDefaults one(settingsFile()), two(settingsFile());
    one.setObject("OnlyOne", 1);
    time.clock.sleepFor(0.2);
    two.setObject("OnlyTwo", 2);  // two never saw OnlyOne, and must not undo it
    one.removeObjectForKey("Doomed");
    time.clock.sleepFor(0.4);  // one has saved
    two.setObject("Shared", "new");
    one.setObject("OnlyOne", 11);
    time.clock.sleepFor(1);

    UserDefaults reader(settingsFile());
    EXPECT_EQ(reader.persistentDomain(), (Dictionary{{"OnlyOne", 11}, {"OnlyTwo", 2}, {"Shared", "new"}}));
}

// Memory is the truth at once; the disk follows a quiet while after the last write of a burst,
// in one save, written by the saver while the writing thread only sleeps.
TEST_F(UserDefaultsTest, ABurstOfWritesIsReadBackAtOnceAndSavedOnceBehind) {
    RenamesOnto renames(settingsFile());
    UserDefaults defaults(settingsFile());
    for (int i = 0; i < 20; ++i) {
        defaults.setInteger("Count", i);
        defaults.setInteger("Step" + std::to_string(i % 3), i);
        EXPECT_EQ(defaults.integerForKey("Count"), i);
        time.clock.sleepFor(0.1);
        EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "saved during the burst, at " << time.now();
    }
    time.clock.sleepFor(0.5);
    EXPECT_EQ(UserDefaults(settingsFile()).persistentDomain(),
              (Dictionary{{"Count", 19}, {"Step0", 18}, {"Step1", 19}, {"Step2", 17}}));
    EXPECT_EQ(renames.count(), 1);

    time.clock.sleepFor(100);  // nothing changed: nothing more is saved
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(renames.count(), 1);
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
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_TRUE(UserDefaults(file).boolForKey("AutoClickOn"));
        EXPECT_EQ(ScratchFolder::readText(home / names[0]), contents);
    }
}

TEST_F(UserDefaultsTest, FailedSavesAreKeptAndRetried) {
    ScratchFolder::writeText(folder / "Preferences", "a file where the folder should be");
    UserDefaults defaults(settingsFile());
    defaults.setObject("Kept", 1);
    EXPECT_EQ(defaults.integerForKey("Kept"), 1);
    time.clock.sleepFor(1);
    const auto lines = SystemLog::recordedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& entry) { return entry.line.starts_with("cannot save settings"); }));
    EXPECT_FALSE(defaults.synchronize());

    std::filesystem::remove(folder / "Preferences");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(settingsFile()).integerForKey("Kept"), 1);
}

// One value that the file cannot hold (a NUL byte, a control character XML cannot carry) is left
// out with one line in the log; every other value of that save and of later ones is saved, as
// plistlib and xmllint read the file.
TEST_F(UserDefaultsTest, AValueTheFileCannotHoldIsLeftOutAndTheRestIsSaved) {
    UserDefaults defaults(settingsFile());
    defaults.setObject("UserNul", std::string("a\0b", 3));
    defaults.setObject("UserBell", Value::array({"ring\x07"}));
    defaults.setObject("User\x01Key", 1);
    defaults.setObject("UserKeepMe", 7);
    time.clock.sleepFor(1);  // saved behind
    defaults.setDouble("DwellTimeSeconds", 1.25);
    EXPECT_TRUE(defaults.synchronize());
    defaults.setBool("AutoClickOn", true);
    EXPECT_TRUE(defaults.synchronize());

    expectFileHolds(settingsFile(), {{"AutoClickOn", true}, {"DwellTimeSeconds", 1.25}, {"UserKeepMe", 7}});
    const auto lines = linesWith("cannot save the setting");
    ASSERT_EQ(lines.size(), 3u);  // in the order of the keys
    EXPECT_TRUE(lines[0].starts_with("cannot save the setting \"User\\x01Key\": a key with U+0001")) << lines[0];
    EXPECT_EQ(lines[1],
              "cannot save the setting \"UserBell\": a string with U+0007, which XML cannot carry, cannot be "
              "stored in an XML property list; it is left out of the file");
    EXPECT_EQ(lines[2],
              "cannot save the setting \"UserNul\": a string with a NUL byte cannot be stored; it is left "
              "out of the file");
    EXPECT_TRUE(linesWith("cannot save settings").empty());
    // Memory still answers for this run.
    EXPECT_EQ(defaults.stringForKey("UserNul"), std::string("a\0b", 3));
}

// Two instances on one file, as two copies of the program are, each adding what it counted:
// the file holds the sum, and a count set outright (a reset) counts from there.
TEST_F(UserDefaultsTest, CountsAddedByInstancesSharingAFileAddUp) {
    {
        UserDefaults setup(settingsFile());
        setup.setObject("Clicks", 10);
        setup.setObject("Negative", -4);
    }
    UserDefaults one(settingsFile()), two(settingsFile());
    one.addToCount("Clicks", 5);
    two.addToCount("Clicks", 5);
    two.addToCount("Clicks", 2);
    one.addToCount("Negative", 3);  // a stored value that is no count counts nothing
    one.addToCount("Fresh", 1);
    EXPECT_EQ(one.countForKey("Clicks"), 15u);
    EXPECT_EQ(two.countForKey("Clicks"), 17u);
    EXPECT_TRUE(one.synchronize());
    EXPECT_TRUE(two.synchronize());
    EXPECT_EQ(UserDefaults(settingsFile()).persistentDomain(),
              (Dictionary{{"Clicks", 22}, {"Fresh", 1}, {"Negative", 3}}));

    two.setInteger("Clicks", 0);
    two.addToCount("Clicks", 4);  // before the save: one change, 0 and then 4 more
    one.addToCount("Clicks", 1);
    EXPECT_TRUE(two.synchronize());
    EXPECT_TRUE(one.synchronize());
    EXPECT_EQ(UserDefaults(settingsFile()).countForKey("Clicks"), 5u);

    const struct {
        Value stored;
        uint64_t count;
    } counts[] = {
        {Value(12), 12},  {Value(std::numeric_limits<unsigned long long>::max()), std::numeric_limits<uint64_t>::max()},
        {Value(-5), 0},   {Value(7.9), 7},
        {Value(-5.5), 0}, {Value("12"), 0},
        {Value(true), 0}};
    for (const auto& c : counts) {
        one.setObject("Count", c.stored);
        EXPECT_EQ(one.countForKey("Count"), c.count) << c.stored.description();
    }
    one.addToCount("Count", std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(one.countForKey("Count"), std::numeric_limits<uint64_t>::max()) << "saturates";
}

// A file that went while the program ran (deleted, or replaced by something that is no settings
// file) gets back everything the program holds, not only what changed since.
TEST_F(UserDefaultsTest, AFileThatWentWhileRunningIsWrittenBackWhole) {
    {
        UserDefaults setup(settingsFile());
        setup.setObject("Mine", 7);
        setup.setObject("Other", "kept");
    }
    UserDefaults defaults(settingsFile());
    std::filesystem::remove(settingsFile());
    defaults.setObject("New", 1);
    EXPECT_TRUE(defaults.synchronize());
    expectFileHolds(settingsFile(), {{"Mine", 7}, {"New", 1}, {"Other", "kept"}});

    ScratchFolder::writeText(settingsFile(), "replaced by something else");
    defaults.setObject("Newer", 2);
    EXPECT_TRUE(defaults.synchronize());
    expectFileHolds(settingsFile(), {{"Mine", 7}, {"New", 1}, {"Newer", 2}, {"Other", "kept"}});
    const auto names = filesIn(settingsFile().parent_path());
    ASSERT_EQ(names.size(), 3u);  // the settings, their lock file and the damaged file kept aside
    EXPECT_TRUE(names[1].starts_with("org.example.Test.plist.corrupt-")) << names[1];
    EXPECT_EQ(ScratchFolder::readText(settingsFile().parent_path() / names[1]), "replaced by something else");
}

// While another process holds the lock, loading waits a bounded time, then goes on without it,
// read-only for the rest of the run, told once; no save waits again, and the file stays as it was.
TEST_F(UserDefaultsTest, ALockHeldElsewhereIsWaitedForBrieflyThenTheSettingsAreReadOnly) {
    {
        UserDefaults setup(settingsFile());
        setup.setObject("Mine", 7);
    }
    const std::string before = ScratchFolder::readText(settingsFile());
    stillpress::testing::LockHeldElsewhere held(settingsFile().string() + ".lock", std::chrono::seconds(8));
    ASSERT_TRUE(held.held());
    const auto started = std::chrono::steady_clock::now();
    UserDefaults defaults(settingsFile());
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(1900));
    EXPECT_LT(waited, std::chrono::milliseconds(4000));
    EXPECT_EQ(defaults.integerForKey("Mine"), 7);

    defaults.setObject("Mine", 8);
    EXPECT_EQ(defaults.integerForKey("Mine"), 8);
    const auto saving = std::chrono::steady_clock::now();
    EXPECT_FALSE(defaults.synchronize());
    defaults.setObject("More", 1);
    time.clock.sleepFor(10);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_LT(std::chrono::steady_clock::now() - saving, std::chrono::milliseconds(1000)) << "a save waited";
    EXPECT_EQ(ScratchFolder::readText(settingsFile()), before);
    const auto told = linesWith("read-only");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("for more than 2000 ms"), std::string::npos) << told[0];
}

// A link planted in the lock file's place is never followed: nothing is made where it points, and
// the settings are read-only.
TEST_F(UserDefaultsTest, ALockFileThatIsALinkIsNotFollowed) {
    ScratchFolder outside;
    std::filesystem::create_directories(settingsFile().parent_path());
    std::filesystem::create_symlink(outside / "planted", settingsFile().string() + ".lock");
    UserDefaults defaults(settingsFile());
    defaults.setObject("Mine", 1);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_FALSE(std::filesystem::exists(outside / "planted"));
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    const auto told = linesWith("read-only");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("is a symbolic link"), std::string::npos) << told[0];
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
    EXPECT_TRUE(file.synchronize());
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
