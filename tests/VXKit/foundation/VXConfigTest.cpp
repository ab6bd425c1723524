#include "VXKit/foundation/VXConfig.h"

#include "tests/VXKit/ScratchBundle.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using vxkit::test::ScratchBundle;

class VXConfigTest : public testing::Test {
protected:
    platform::sim::Session session;
    ScratchBundle bundle;
};

// Each case is one configuration name: its bundle value and its user-defaults value (null for
// absent), with the merged array and dictionary expected.
struct MergeCase {
    const char* name;
    Value bundle;
    Value user;
    Value array;
    Value dictionary;
};

TEST_F(VXConfigTest, MergesTheBundleValueWithTheUsers) {
    const Value clicks = Value::array({"Click", "Drag"});
    const Value titles = Value::dictionary({{"Click", "Klick"}, {"Drag", "Ziehen"}});
    const MergeCase cases[] = {
        {"Appended", clicks, Value::array({"Drag", "Lock"}), Value::array({"Click", "Drag", "Drag", "Lock"}),
         Value::dictionary({})},
        {"BundleOnly", clicks, {}, clicks, Value::dictionary({})},
        {"UserOnly", {}, Value::array({"Lock"}), Value::array({"Lock"}), Value::dictionary({})},
        {"UserWrongKind", clicks, "Lock", clicks, Value::dictionary({})},
        {"BundleWrongKind", "Click", Value::array({"Lock"}), Value::array({"Lock"}), Value::dictionary({})},
        {"UserEntriesWin", titles, Value::dictionary({{"Drag", "Schleppen"}}), Value::array({}),
         Value::dictionary({{"Click", "Klick"}, {"Drag", "Schleppen"}})},
        {"UserDictionaryWrongKind", titles, Value::array({"Drag"}), Value::array({"Drag"}), titles},
        {"Neither", {}, {}, Value::array({}), Value::dictionary({})},
    };
    platform::Dictionary file;
    for (const MergeCase& c : cases) {
        if (!c.bundle.isNull()) file[c.name] = c.bundle;
        session.defaults().setObject(c.name, c.user);
    }
    bundle.writePlist("Config", file);

    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VXBundleConfigValue(c.name), c.bundle);
        EXPECT_EQ(Value(VXMergedConfigArray(c.name)), c.array);
        EXPECT_EQ(Value(VXConfig::arrayWithConfigName(c.name)), c.array);
        EXPECT_EQ(Value(VXMergedConfigDictionary(c.name)), c.dictionary);
        EXPECT_EQ(Value(VXConfig::dictionaryWithConfigName(c.name)), c.dictionary);
    }
    EXPECT_EQ(VXConfig::stringSetFromArrayWithConfigName("Appended"),
              (std::set<std::string, std::less<>>{"Click", "Drag", "Lock"}));
}

TEST_F(VXConfigTest, TypedFormsSkipElementsOfTheWrongKind) {
    bundle.writePlist("Config", Value::dictionary({
                                    {"ShortcutsList", Value::array({"On-Off", 3, Value::array({"x"}), "Drag"})},
                                    {"ResizeCursorsSFH", Value::array({17, "18", 19.5, true, 17})},
                                    {"DisplayNames", Value::dictionary({{"Click", "Klick"}, {"Drag", "Ziehen"}})},
                                }));
    session.defaults().setObject("ShortcutsList", Value::array({Value::dictionary({}), "Lock"}));
    session.defaults().setObject("ResizeCursorsSFH", Value::array({"20", 21}));
    session.defaults().setObject("DisplayNames", Value::dictionary({{"Drag", 5}, {"Lock", "Sperre"}}));

    EXPECT_EQ(VXConfig::stringArrayWithConfigName("ShortcutsList"),
              (std::vector<std::string>{"On-Off", "Drag", "Lock"}));
    EXPECT_EQ(VXConfig::integerArrayWithConfigName("ResizeCursorsSFH"), (std::vector<int64_t>{17, 17, 21}));
    EXPECT_EQ(VXConfig::integerSetFromArrayWithConfigName("ResizeCursorsSFH"), (std::set<int64_t>{17, 21}));
    // The user's number for "Drag" does not hide the bundle's title.
    EXPECT_EQ(
        VXConfig::stringDictionaryWithConfigName("DisplayNames"),
        (std::map<std::string, std::string, std::less<>>{{"Click", "Klick"}, {"Drag", "Ziehen"}, {"Lock", "Sperre"}}));
}

TEST_F(VXConfigTest, AMissingOrMalformedFileCountsAsMissing) {
    session.defaults().registerDefaults({{"DefaultPanelClicks", Value::array({"Lock"})}});
    const struct {
        const char* what;
        const char* contents;  // nullptr: no file
    } files[] = {
        {"no file", nullptr},
        {"not a property list", "<plist><dict><key>DefaultPanelClicks</key><array><string>Cl"},
        {"binary garbage", "bplist00\xff\xff\xff\xff"},
        {"not a dictionary", "<plist version=\"1.0\"><array><string>Click</string></array></plist>"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        bundle.remove("Config.plist");
        if (file.contents) bundle.writeText("Config.plist", file.contents);
        EXPECT_TRUE(VXBundleConfigValue("DefaultPanelClicks").isNull());
        EXPECT_EQ(Value(VXMergedConfigArray("DefaultPanelClicks")), Value::array({"Lock"}));
        EXPECT_TRUE(VXMergedConfigDictionary("DefaultPanelClicks").empty());
    }
}

TEST_F(VXConfigTest, AChangedFileChangesTheNextLookup) {
    bundle.writePlist("Config", Value::dictionary({{"MouseMovingApps", Value::array({"com.example.a"})}}));
    EXPECT_EQ(VXConfig::stringArrayWithConfigName("MouseMovingApps"), std::vector<std::string>{"com.example.a"});
    bundle.writePlist("Config", Value::dictionary({{"MouseMovingApps", Value::array({"com.example.b"})}}));
    EXPECT_EQ(VXConfig::stringArrayWithConfigName("MouseMovingApps"), std::vector<std::string>{"com.example.b"});
}

}  // namespace
