// Files a user hands the program, damaged or hostile, and what the program makes of them. A
// scenario or fixture that cannot be run is refused before anything runs, with an error that
// names the file and what is wrong, and exit status 2; a settings file is read whenever it is a
// valid list, else moved aside, never lost. Never a hang, an abort or a crash.
#include "app/run/SPScenarioRun.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/BinaryPropertyList.h"
#include "tests/support/IndependentReaders.h"
#include "tests/support/LockHeldElsewhere.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using platform::Date;
using platform::PropertyList;
using platform::Value;
using platform::test::ScratchFolder;

namespace {

struct Outcome {
    int status;
    std::string err;
};

Outcome runProgram(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = SPScenarioRun::runCommandLine(SPCommandLine::parse(arguments), out, err);
    return {status, err.str()};
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// `depth` lists inside one another around `inner`.
std::string nestedLists(int depth, const std::string& inner = "0") {
    return repeated("[", depth) + inner + repeated("]", depth);
}

std::string nestedChildren(int depth) {
    return R"({"screens": [[0, 0, 1440, 900]], "applications": [{"name": "Deep", "windows": [{"title": "w", "frame": [0, 0, 100, 100], "children": [)" +
           repeated(R"({"role": "AXGroup", "children": [)", depth) + repeated("]}", depth) + "]}]}]}";
}

std::string desktopWith(const std::string& desktop) { return R"({"desktop": )" + desktop + R"(, "steps": []})"; }

std::string stepsOf(const std::string& steps) { return R"({"steps": [)" + steps + "]}"; }

std::string applications(int count) {
    std::string apps;
    for (int i = 0; i < count; ++i) apps += std::string(i ? "," : "") + R"({"name": "A)" + std::to_string(i) + R"("})";
    return R"({"applications": [)" + apps + "]}";
}

std::string elements(int count) {
    return R"({"applications": [{"name": "Big", "windows": [{"title": "w", "frame": [0, 0, 100, 100], "children": [)" +
           repeated(R"({"role": "AXButton"},)", count - 1) + R"({"role": "AXButton"}]}]}]})";
}

}  // namespace

TEST(BadInput, ScenariosAndFixturesThatCannotRunAreRefusedWithTheFileAndTheFault) {
    struct Case {
        std::string name;
        std::string scenario;  // road.json
        std::string error;     // how the message begins after "stillpress: "
        std::function<void(const fs::path& folder)> arrange = nullptr;
    };
    const std::string world = R"({"fixture": "world.json", "steps": []})";
    const std::vector<Case> cases = {
        // Times that never end, or end too late for a run to finish.
        {"two rests of 1e308 seconds", stepsOf(R"({"rest": 1e308}, {"rest": 1e308})"),
         "road.json: step 1: rest must be at most 86400 seconds"},
        {"rests that add up past a day", stepsOf(R"({"rest": 50000}, {"rest": 50000})"),
         "road.json: step 2: the timeline runs past 86400 seconds"},
        {"a moment far ahead", stepsOf(R"({"at": 1e308, "click": "left"})"), "road.json: step 1: at must be at most"},
        {"a wait far ahead", stepsOf(R"({"after": 1e308, "click": "left"})"),
         "road.json: step 1: after must be at most"},
        {"a tap held for 1e308 seconds", stepsOf(R"({"tap": "shift", "for": 1e308})"),
         "road.json: step 1: for must be at most"},
        {"nothing expected for 1e308 seconds", stepsOf(R"({"expectNot": "click", "within": 1e308})"),
         "road.json: step 1: within must be at most"},
        // Moves the screens cannot hold, or that would never end.
        {"a move to an infinite place", stepsOf(R"({"move": [[1e309, 0]]})"), "road.json: not JSON: number overflow"},
        {"a move across 1e12 points", stepsOf(R"({"move": [[1e12, 0]]})"),
         "road.json: step 1: a point lies beyond ±100000"},
        {"an event posted 1e12 points away", stepsOf(R"({"post": "move", "from": "Editor", "point": [1e12, 0]})"),
         "road.json: step 1: a point lies beyond ±100000"},
        {"a pointer starting 1e12 points away", R"({"pointer": [0, 1e12], "steps": []})",
         "road.json: a point lies beyond ±100000"},
        {"a move at a crawl", stepsOf(R"({"move": [[100000, 100000]], "speed": 1e-9})"),
         "road.json: step 1: the timeline runs past 86400 seconds"},
        {"a move of a million pointer samples", stepsOf(R"({"move": [[100000, 450]], "speed": 10})"),
         "road.json: step 1: the user makes more than 100000 input events"},
        {"sixty thousand keys", stepsOf(R"({"type": [)" + repeated(R"("a",)", 60000) + R"("a"]})"),
         "road.json: step 1: the user makes more than 100000 input events"},
        {"more than ten thousand steps", stepsOf(repeated(R"({"click": "left"},)", 10000) + R"({"click": "left"})"),
         "road.json: more than 10000 steps"},
        // Nesting that would overflow the stack of whatever walks it.
        {"100000 nested lists in a setting", R"({"settings": {"x": )" + nestedLists(100000) + R"(}, "steps": []})",
         "road.json: lists and objects nest deeper than 256"},
        {"300 nested lists in a setting", R"({"settings": {"x": )" + nestedLists(300) + R"(}, "steps": []})",
         "road.json: lists and objects nest deeper than 256"},
        {"a deeply nested point", stepsOf(R"({"move": [)" + nestedLists(5000, "1, 2") + "]}"),
         "road.json: lists and objects nest deeper than 256"},
        {"10000 nested children in a desktop", desktopWith(nestedChildren(10000)),
         "road.json: lists and objects nest deeper than 256"},
        {"10000 nested children in a fixture", world, "road.json: world.json: lists and objects nest deeper than 256",
         [](const fs::path& folder) { ScratchFolder::writeText(folder / "world.json", nestedChildren(10000)); }},
        // Files that are not regular files.
        {"a folder as the fixture", R"({"fixture": ".", "steps": []})", "road.json: cannot read .: not a regular file"},
        {"a FIFO as the fixture", world, "road.json: cannot read world.json: not a regular file",
         [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "world.json").c_str(), 0600), 0); }},
        {"a missing fixture", world, "road.json: cannot read world.json: No such file"},
        {"a fixture that is no JSON", world, "road.json: world.json: not JSON: ",
         [](const fs::path& folder) { ScratchFolder::writeText(folder / "world.json", "{\"screens\": "); }},
        {"a scenario over 16 MB", stepsOf(R"({"note": ")" + std::string(17u << 20, 'x') + R"(", "rest": 1})"),
         "road.json: cannot read road.json: larger than 16 MB"},
        // Screens and windows too large to draw.
        {"a screen of 1e308 points", desktopWith(R"({"screens": [[0, 0, 1e308, 1e308]]})"),
         "road.json: desktop: a screen frame is wider or taller than 200000"},
        {"a screen of 100000 points", desktopWith(R"({"screens": [[0, 0, 100000, 100000]]})"),
         "road.json: desktop: a screen is at most 8192 points wide and high"},
        {"screens far apart", desktopWith(R"({"screens": [[0, 0, 1440, 900], [90000, 90000, 1440, 900]]})"),
         "road.json: desktop: the screens lie too far apart"},
        {"a window of 1e308 points",
         desktopWith(R"({"applications": [{"windows": [{"title": "w", "frame": [0, 0, 1e308, 10]}]}]})"),
         "road.json: desktop: interface fixture: application 1, window \"w\": a frame is wider or taller than 200000"},
        {"a window of 20000 points",
         desktopWith(R"({"applications": [{"windows": [{"title": "w", "frame": [0, 0, 20000, 10]}]}]})"),
         "road.json: desktop: interface fixture: application 1, window \"w\": a window is at most 8192 points wide "
         "and high"},
        // A window without its frame, and a value of the wrong type: the place and the key.
        {"a window without a frame",
         desktopWith(R"({"applications": [{"name": "Editor", "windows": [{"title": "Letter"}]}]})"),
         "road.json: desktop: interface fixture: application \"Editor\", window \"Letter\": a window needs a "
         "\"frame\""},
        {"a fixture's title that is a number", world,
         "road.json: world.json: interface fixture: application \"Editor\", window 1: title must be a string, not 5",
         [](const fs::path& folder) {
             ScratchFolder::writeText(
                 folder / "world.json",
                 R"({"applications": [{"name": "Editor", "windows": [{"title": 5, "frame": [0, 0, 9, 9]}]}]})");
         }},
        {"an installed bundle's name that is a number",
         desktopWith(R"({"installed": [{"path": "/A.app", "name": 5}]})"),
         "road.json: desktop: an installed bundle's name is a string, not 5"},
        // A world too large to load soon.
        {"1001 applications", desktopWith(applications(1001)),
         "road.json: desktop: interface fixture: more than 1000 applications"},
        {"100001 elements", desktopWith(elements(100001)),
         "road.json: desktop: interface fixture: application \"Big\", window \"w\", child 99999 (AXButton): more "
         "than 100000 elements"},
        {"1001 installed bundles",
         desktopWith(R"({"installed": [)" + repeated(R"({"path": "/A.app"},)", 1000) + R"({"path": "/A.app"}]})"),
         "road.json: desktop: more than 1000 installed bundles"},
        {"10001 setting values",
         R"({"settings": {"x": [)" + repeated("0,", 9999) + R"(0]}, "steps": [{"set": {"y": 1}}]})",
         "road.json: more than 10000 setting values"},
        {"snapshots of a large desktop, over and over",
         R"({"desktop": {"screens": [[0, 0, 8192, 8192]]}, "steps": [)" + repeated(R"({"snapshot": "s"},)", 4) +
             R"({"snapshot": "s"}]})",
         "road.json: the snapshots draw more than 268435456 square points in all (5 of the whole desktop)"},
        // What the settings file cannot hold.
        {"a setting's key with a NUL byte", R"({"settings": {"\u0000k": 1}, "steps": []})",
         "road.json: a setting's key cannot hold a NUL byte"},
        {"a setting's value with a NUL byte", R"({"settings": {"UserNul": "a\u0000b", "UserKeepMe": 7}, "steps": []})",
         "road.json: a setting's value cannot hold a NUL byte"},
        {"a NUL in a list a step sets", stepsOf(R"({"set": {"UserNul": ["a\u0000b"]}})"),
         "road.json: step 1: a setting's value cannot hold a NUL byte"},
        {"a setting's key with a control character", R"({"settings": {"k\u0001": 1}, "steps": []})",
         "road.json: a setting's key cannot hold U+0001"},
        {"a control character in a key deep in a setting", R"({"settings": {"k": {"bell\u0007": 1}}, "steps": []})",
         "road.json: a setting's key cannot hold U+0007"},
        {"a setting's value with U+FFFE", R"({"settings": {"k": ["\uFFFE"]}, "steps": []})",
         "road.json: a setting's value cannot hold U+FFFE"},
        // Numbers out of the range of what they become.
        {"a pid beyond any process", desktopWith(R"({"applications": [{"pid": 1e20}]})"),
         "road.json: desktop: interface fixture: application 1: pid must be a whole number 0-4194304"},
        {"an answer after 1e308 seconds", desktopWith(R"({"applications": [{"answerTime": 1e308}]})"),
         "road.json: desktop: interface fixture: application 1: answerTime must be seconds, 0 to 3600, or \"hang\""},
        {"an installed bundle without a path, with much else",
         desktopWith(R"({"installed": [{"path": 1, "junk": ")" + std::string(100000, 'x') + R"("}]})"),
         "road.json: desktop: an installed bundle needs a \"path\""},
        {"a scroll of the lowest integer", stepsOf(R"({"scroll": -9223372036854775808})"),
         "road.json: step 1: scroll takes a number of lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        ScratchFolder::writeText(folder / "road.json", c.scenario);
        if (c.arrange) c.arrange(folder.path());
        const Outcome outcome =
            runProgram({"--scenario", (folder / "road.json").string(), "--home", (folder / "home").string()});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.starts_with("stillpress: " + c.error)) << outcome.err;
        EXPECT_LT(outcome.err.size(), 300u) << "the message holds the input";
        EXPECT_FALSE(fs::exists(folder / "home")) << "nothing ran";
    }
}

// An error shows a value the user wrote only in part, however large it is.
TEST(BadInput, ErrorsShowOnlyAPartOfWhatTheUserWrote) {
    ScratchFolder folder;
    const std::string longName(1 << 20, 'x');
    for (const std::string& scenario :
         {stepsOf(R"({"press": ")" + longName + R"("})"), stepsOf(R"({"rest": 1, ")" + longName + R"(": 1})"),
          stepsOf(R"({"snapshot": "a/)" + longName + R"("})"), desktopWith(R"({"cursor": ")" + longName + R"("})"),
          desktopWith(R"({"installed": [{"path": "/A.app", "bundleIdentifier": 1, "junk": ")" + longName + R"("}]})"),
          stepsOf(R"({"move": [[1, 2, )" + nestedLists(200) + "]]}")}) {
        ScratchFolder::writeText(folder / "road.json", scenario);
        const Outcome outcome = runProgram({"--scenario", (folder / "road.json").string()});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_LT(outcome.err.size(), 300u) << outcome.err.substr(0, 300);
    }
}

// Folders the run makes or writes into that are files: refused with the path and the reason, exit
// status 2, and the file left as it was.
TEST(BadInput, FoldersTheRunNeedsThatAreFilesAreRefusedWithTheirNames) {
    struct Case {
        std::string name;
        std::vector<std::string> options;  // besides --scenario
        std::string file;                  // made a file, relative to the scratch folder
    };
    const Case cases[] = {
        {"a home folder that is a file", {"--home", "home"}, "home"},
        {"a snapshots folder that is a file", {"--snapshots", "pictures"}, "pictures"},
        {"a settings folder that is a file", {"--home", "home"}, "home/Library/Preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        ScratchFolder::writeText(folder / "road.json", R"({"steps": [{"snapshot": "s"}]})");
        fs::create_directories((folder / c.file).parent_path());
        ScratchFolder::writeText(folder / c.file, "mine");
        std::vector<std::string> arguments = {"--scenario", (folder / "road.json").string()};
        for (size_t i = 0; i < c.options.size(); i += 2)
            arguments.insert(arguments.end(), {c.options[i], (folder / c.options[i + 1]).string()});
        const Outcome outcome = runProgram(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.err.starts_with("stillpress: cannot use " + (folder / c.file).string() + ": "))
            << outcome.err;
        EXPECT_EQ(ScratchFolder::readText(folder / c.file), "mine");
    }
}

namespace {

const char* kSettingsName = "com.quillfern.Stillpress.plist";

std::string xmlSettings(const std::string& entries, const std::string& before = "") {
    return before + R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + entries +
           "</dict></plist>";
}

// The settings as the program left them (through any link), or nothing.
std::optional<Value> settingsIn(const fs::path& preferences) {
    auto value = PropertyList::readFile(preferences / kSettingsName);
    return value ? std::optional<Value>(*value) : std::nullopt;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool isCorruptCopy(const std::string& name) { return name.starts_with(std::string(kSettingsName) + ".corrupt-"); }

// The damaged file kept aside holds the text that made it so.
std::function<void(const fs::path&)> keptAsideWith(const std::string& text) {
    return [text](const fs::path& preferences) {
        const auto names = namesIn(preferences);
        auto kept = std::find_if(names.begin(), names.end(), isCorruptCopy);
        ASSERT_NE(kept, names.end());
        EXPECT_NE(ScratchFolder::readText(preferences / *kept).find(text), std::string::npos);
    };
}

}  // namespace

// The user's own settings file, as a user or another tool may have left it. The program runs a
// scenario that writes one setting ("Probe"): the run ends as usual, the user's settings are
// read, and the save keeps them.
TEST(BadInput, SettingsFilesAreReadKeptOrMovedAsideNeverLost) {
    using namespace stillpress::testing::binary_plist;
    platform::SystemLog::setOutput(platform::SystemLog::Output::None);
    struct Case {
        std::string name;
        std::function<void(const fs::path& preferences)> arrange;
        std::optional<Value> userValue;  // what the user had under "Mine", which stays; nothing: moved aside
        std::function<void(const fs::path& preferences)> check = nullptr;
    };
    const fs::path settings = kSettingsName;
    auto write = [settings](const std::string& text) {
        return
            [settings, text](const fs::path& preferences) { ScratchFolder::writeText(preferences / settings, text); };
    };
    const std::vector<Case> cases = {
        {"a FIFO in its place",
         [settings](const fs::path& preferences) { ASSERT_EQ(::mkfifo((preferences / settings).c_str(), 0600), 0); },
         std::nullopt,
         [](const fs::path& preferences) {
             const auto names = namesIn(preferences);
             auto kept = std::find_if(names.begin(), names.end(), isCorruptCopy);
             ASSERT_NE(kept, names.end());
             EXPECT_TRUE(fs::is_fifo(preferences / *kept));
         }},
        {"XML with a byte-order mark", write(xmlSettings("<key>Mine</key><integer>7</integer>", "\xEF\xBB\xBF")),
         Value(7)},
        {"dates before 1933 and after 2069",
         write(xmlSettings(
             "<key>Mine</key><array><date>1900-01-01T00:00:00Z</date><date>2200-06-01T12:30:00Z</date></array>")),
         Value::array({Date{-3187296000}, Date{6292902600}})},
        {"a date that is no day",
         write(xmlSettings("<key>Mine</key><date>2024-13-45T99:99:99Z</date><key>Other</key><true/>")), std::nullopt,
         [](const fs::path& preferences) {
             const auto names = namesIn(preferences);
             auto kept = std::find_if(names.begin(), names.end(), isCorruptCopy);
             ASSERT_NE(kept, names.end());
             EXPECT_NE(ScratchFolder::readText(preferences / *kept).find("2024-13-45T99:99:99Z"), std::string::npos);
         }},
        {"CDATA holding markup characters",
         write(xmlSettings("<key>Mine</key><string><![CDATA[<a href=\"x\">&]]></string>")), Value("<a href=\"x\">&")},
        {"binary, offsets 3 and references 5 bytes wide, from another tool",
         write(binary({container(0xD0, {1, 2}, 5), asciiObject("Mine"), doubleObject(0x33, -4765132800)},
                      {.offsetSize = 3, .refSize = 5})),
         Value(Date{-4765132800})},
        {"a symbolic link to the user's own copy",
         [settings](const fs::path& preferences) {
             fs::create_directories(preferences / "dotfiles");
             ScratchFolder::writeText(preferences / "dotfiles" / "stillpress.plist",
                                      xmlSettings("<key>Mine</key><string>linked</string>"));
             fs::create_symlink(fs::path("dotfiles") / "stillpress.plist", preferences / settings);
         },
         Value("linked"),
         [settings](const fs::path& preferences) {
             EXPECT_TRUE(fs::is_symlink(preferences / settings));
             auto target = PropertyList::readFile(preferences / "dotfiles" / "stillpress.plist");
             ASSERT_TRUE(target.ok());
             EXPECT_TRUE(target->find("Probe") && target->find("Probe")->boolValue() == true);
         }},
        {"temporary files of killed saves",
         [settings](const fs::path& preferences) {
             ScratchFolder::writeText(preferences / settings, xmlSettings("<key>Mine</key><true/>"));
             for (const char* left : {"a1B2c3", "zzzzzz", "000000"})
                 ScratchFolder::writeText(preferences / ("." + settings.string() + ".tmp-" + left), "<plist><di");
             ScratchFolder::writeText(preferences / ".other.plist.tmp-a1B2c3", "not ours");
         },
         Value(true),
         [settings](const fs::path& preferences) {
             EXPECT_EQ(namesIn(preferences), (std::vector<std::string>{".other.plist.tmp-a1B2c3", settings.string(),
                                                                       settings.string() + ".lock"}));
         }},
        // Numbers and strings read as others would be written over the other writer's: refused.
        {"an integer below the signed range",
         write(xmlSettings("<key>Mine</key><integer>-9223372036854775809</integer><key>Other</key><true/>")),
         std::nullopt, keptAsideWith("-9223372036854775809")},
        {"an integer beyond 64 bits", write(xmlSettings("<key>Mine</key><integer>99999999999999999999999</integer>")),
         std::nullopt, keptAsideWith("99999999999999999999999")},
        {"a real that is no number", write(xmlSettings("<key>Mine</key><real>1.2.3e</real>")), std::nullopt,
         keptAsideWith("1.2.3e")},
        {"a real that reads as infinity", write(xmlSettings("<key>Mine</key><real>1e999</real>")), std::nullopt,
         keptAsideWith("1e999")},
        {"a binary string with a NUL",
         write(binary({container(0xD0, {1, 2}), asciiObject("Mine"),
                       std::string("\x53"
                                   "a\0b",
                                   4)})),
         std::nullopt, keptAsideWith(std::string("a\0b", 3))},
        {"the ends of 64 bits, and reals as other writers spell them",
         write(xmlSettings("<key>Mine</key><array><integer>-9223372036854775808</integer>"
                           "<integer>18446744073709551615</integer><real>+infinity</real><real> .5 </real></array>")),
         Value::array({std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max(),
                       std::numeric_limits<double>::infinity(), 0.5})},
        // A value an XML settings file cannot carry is left out at the save; the rest is kept.
        {"a string XML cannot carry, in a binary file from another tool",
         write(binary({container(0xD0, {1, 2, 3, 4}), asciiObject("Bell"), asciiObject("Mine"), asciiObject("ring\x07"),
                       asciiObject("kept")})),
         Value("kept"),
         [](const fs::path& preferences) {
             const auto saved = settingsIn(preferences);
             ASSERT_TRUE(saved);
             EXPECT_FALSE(saved->find("Bell"));
         }},
        {"a hostile list, 10000 arrays deep",
         write("<plist>" + repeated("<array>", 10000) + repeated("</array>", 10000) + "</plist>"), std::nullopt,
         [](const fs::path& preferences) {
             const auto names = namesIn(preferences);
             auto kept = std::find_if(names.begin(), names.end(), isCorruptCopy);
             ASSERT_NE(kept, names.end());
             EXPECT_EQ(ScratchFolder::readText(preferences / *kept).size(), 7u + 10000 * 15 + 8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path preferences = folder / "home" / "Library" / "Preferences";
        fs::create_directories(preferences);
        c.arrange(preferences);
        ScratchFolder::writeText(folder / "probe.json", R"({"settings": {"Probe": true}, "steps": []})");

        const Outcome outcome =
            runProgram({"--scenario", (folder / "probe.json").string(), "--home", (folder / "home").string()});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::optional<Value> saved = settingsIn(preferences);
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(saved->find("Probe") && saved->find("Probe")->boolValue() == true);
        if (c.userValue) {
            ASSERT_TRUE(saved->find("Mine")) << saved->description();
            EXPECT_EQ(*saved->find("Mine"), *c.userValue);
            const auto names = namesIn(preferences);
            EXPECT_EQ(std::count_if(names.begin(), names.end(), isCorruptCopy), 0);
        } else {
            EXPECT_FALSE(saved->find("Mine"));
        }
        if (c.check) c.check(preferences);
        // Another reader of the format reads the saved file as the program does.
        std::string why;
        const auto independent = stillpress::testing::plistlibReading(preferences / kSettingsName, &why);
        ASSERT_TRUE(independent) << why;
        EXPECT_EQ(*independent, stillpress::testing::typedJson(*saved));
        EXPECT_TRUE(stillpress::testing::xmllintWellFormed(preferences / kSettingsName, &why)) << why;
    }
    platform::SystemLog::setOutput(platform::SystemLog::Output::Stderr);
}

namespace {

constexpr uid_t kNobody = 65534;

// The program itself, started as its user starts it, as root or as another user.
stillpress::testing::ToolRun runProgramAs(const std::vector<std::string>& arguments, bool asNobody) {
    std::vector<std::string> command;
    if (asNobody) command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    command.push_back(STILLPRESS_PROGRAM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return stillpress::testing::runTool(command);
}

void chownAll(const fs::path& top, uid_t user) {
    ASSERT_EQ(::chown(top.c_str(), user, user), 0);
    for (const auto& entry : fs::recursive_directory_iterator(top))
        ASSERT_EQ(::lchown(entry.path().c_str(), user, user), 0) << entry.path();
}

}  // namespace

// Settings the program cannot judge safely (their lock held elsewhere, a link in the lock file's
// place, a file it may not read) are left exactly as they were: the program starts within
// seconds, says once that the settings are read-only for the run, and saves nothing; no copy is
// moved aside, and nothing is made where a link points.
TEST(BadInput, SettingsThatCannotBeJudgedSafelyAreLeftAsTheyWere) {
    struct Case {
        std::string name;
        bool asNobody;  // the run as another user than the file's owner
        std::function<void(const fs::path& folder, const fs::path& preferences)> arrange;
        std::string told;
    };
    const bool root = ::geteuid() == 0;
    const std::vector<Case> cases = {
        {"the lock held by another process for longer", false, nullptr, "for more than 2000 ms"},
        {"the lock file a link to outside the home", false,
         [](const fs::path& folder, const fs::path& preferences) {
             fs::create_symlink(folder / "planted", preferences / (std::string(kSettingsName) + ".lock"));
         },
         "is a symbolic link"},
        {"a settings file of another owner", true,
         [](const fs::path&, const fs::path& preferences) {
             ASSERT_EQ(::chown((preferences / kSettingsName).c_str(), 0, 0), 0);
             ASSERT_EQ(::chmod((preferences / kSettingsName).c_str(), 0600), 0);
         },
         "Permission denied"},
        {"a settings file of mode 000", true,
         [](const fs::path&, const fs::path& preferences) {
             ASSERT_EQ(::chmod((preferences / kSettingsName).c_str(), 0), 0);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.asNobody && !root && c.name.find("another owner") != std::string::npos) continue;
        ScratchFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
        const fs::path home = folder / "home";
        const fs::path preferences = home / "Library" / "Preferences";
        fs::create_directories(preferences);
        const std::string mine = xmlSettings("<key>Mine</key><integer>7</integer>");
        ScratchFolder::writeText(preferences / kSettingsName, mine);
        ScratchFolder::writeText(folder / "probe.json", R"({"settings": {"Probe": true}, "steps": [{"rest": 1}]})");
        const bool otherUser = c.asNobody && root;
        if (otherUser) chownAll(home, kNobody);
        if (c.arrange) c.arrange(folder.path(), preferences);
        std::optional<stillpress::testing::LockHeldElsewhere> held;
        if (!c.arrange) held.emplace(preferences / (std::string(kSettingsName) + ".lock"), std::chrono::seconds(40));

        const auto started = std::chrono::steady_clock::now();
        const auto run =
            runProgramAs({"--scenario", (folder / "probe.json").string(), "--home", home.string()}, otherUser);
        const auto took = std::chrono::steady_clock::now() - started;
        held.reset();
        EXPECT_EQ(run.status, 0) << run.output;
        // Waiting for the lock costs a bounded couple of seconds, not as long as it is held.
        EXPECT_LT(took, std::chrono::seconds(30));
        ::chmod((preferences / kSettingsName).c_str(), 0600);
        EXPECT_EQ(ScratchFolder::readText(preferences / kSettingsName), mine);
        const auto names = namesIn(preferences);
        EXPECT_EQ(std::count_if(names.begin(), names.end(), isCorruptCopy), 0);
        EXPECT_FALSE(fs::exists(folder / "planted"));
        size_t told = 0;
        for (size_t at = run.output.find("settings are read-only"); at != std::string::npos;
             at = run.output.find("settings are read-only", at + 1))
            ++told;
        EXPECT_EQ(told, 1u) << run.output;
        EXPECT_NE(run.output.find(c.told), std::string::npos) << run.output;
    }
}
