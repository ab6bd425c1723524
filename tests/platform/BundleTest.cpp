#include "platform/foundation/Bundle.h"

#include "platform/foundation/PropertyList.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

using platform::Bundle;
using platform::PropertyList;
using platform::Value;
using platform::test::ScratchFolder;

TEST(Bundle, LooksUpInfoAndResourcesInItsFolder) {
    ScratchFolder folder;
    ASSERT_TRUE(PropertyList::writeFile(
                    folder / "Info.plist",
                    Value::dictionary({{"CFBundleIdentifier", "org.example.Test"}, {"CFBundleVersion", "7"}}),
                    PropertyList::Format::Binary)
                    .ok());
    ScratchFolder::writeText(folder / "Config.plist", "<plist><dict/></plist>");
    ScratchFolder::writeText(folder / "README", "");
    std::filesystem::create_directories(folder / "en.lproj");
    ScratchFolder::writeText(folder / "en.lproj" / "Help.html", "");

    Bundle bundle(folder.path());
    EXPECT_EQ(bundle.resourcesPath(), folder.path());
    EXPECT_EQ(bundle.bundleIdentifier(), "org.example.Test");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), Value("7"));
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("Missing").isNull());
    EXPECT_EQ(bundle.infoDictionary().size(), 2u);

    EXPECT_EQ(bundle.pathForResource("Config", "plist"), folder / "Config.plist");
    EXPECT_EQ(bundle.pathForResource("README", ""), folder / "README");
    EXPECT_EQ(bundle.pathForResource("Help", "html"), folder / "en.lproj" / "Help.html");
    for (auto [name, type] : {std::pair{"Config", "xml"},
                              {"Absent", "plist"},
                              {"", "plist"},
                              {"../Config", "plist"},
                              {"/etc/hostname", ""}})
        EXPECT_EQ(bundle.pathForResource(name, type), std::nullopt) << name << "." << type;
}

TEST(Bundle, WithoutInfoPlistAnswersEmpty) {
    ScratchFolder folder;
    Bundle bundle(folder.path());
    EXPECT_EQ(bundle.bundleIdentifier(), "");
    EXPECT_TRUE(bundle.infoDictionary().empty());
}

TEST(Bundle, MainBundleIsTheBuiltInResourcesFolderUnlessPointedElsewhere) {
    EXPECT_EQ(Bundle::mainBundle().bundleIdentifier(), "com.quillfern.Stillpress");
    auto config = Bundle::mainBundle().pathForResource("Config", "plist");
    ASSERT_TRUE(config);
    auto clicks = PropertyList::readFile(*config);
    ASSERT_TRUE(clicks.ok()) << clicks.error().message;
    EXPECT_EQ(*clicks->find("DefaultPanelClicks"), Value::array({"Click", "Double-Click", "Drag", "HeldDrag", "Lock"}));

    ScratchFolder folder;
    Bundle::setMainBundlePath(folder.path());
    EXPECT_EQ(Bundle::mainBundle().bundleIdentifier(), "");
    Bundle::setMainBundlePath(Bundle::defaultResourcesPath());
    EXPECT_EQ(Bundle::mainBundle().bundleIdentifier(), "com.quillfern.Stillpress");
}
