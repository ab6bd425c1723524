#include "tests/support/TestDesktop.h"

#include "platform/foundation/Binding.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> awoken;

// An owner with an outlet, an action that reads its sender's tag, and an observable key path.
class Owner : public Object {
public:
    Value property(std::string_view key) const override {
        if (key == "statusTitle") return statusTitle;
        return {};
    }
    bool setProperty(std::string_view key, const Value& value) override {
        if (key != "statusTitle" || !value.isString()) return false;
        willChangeValueForKey("statusTitle");
        statusTitle = *value.asString();
        didChangeValueForKey("statusTitle");
        return true;
    }
    bool setOutlet(std::string_view name, std::shared_ptr<Object> object) override {
        if (name != "menu") return false;
        menu = std::dynamic_pointer_cast<Menu>(object);
        return menu != nullptr;
    }
    Action actionNamed(std::string_view selector) override {
        if (selector != "choose:") return {};
        return [this](Object* sender) { chosenTags.push_back(static_cast<MenuItem*>(sender)->tag()); };
    }
    void awakeFromInterface() override { awoken.push_back("owner"); }

    std::string statusTitle = "Idle";
    std::shared_ptr<Menu> menu;
    std::vector<int64_t> chosenTags;
};

class AwakeMenuItem : public MenuItem {
public:
    void awakeFromInterface() override { awoken.push_back(title()); }
};

class InterfaceLoaderTest : public ::testing::Test {
protected:
    InterfaceLoaderTest() {
        awoken.clear();
        ClassRegistry::shared().registerClass<Menu>("Menu");
        ClassRegistry::shared().registerClass<AwakeMenuItem>("MenuItem");
        owner = std::make_shared<Owner>();
    }
    Result<InterfaceLoader::Objects> load(const std::string& json) {
        return InterfaceLoader::loadText(json, *owner, "Test.json", ClassRegistry::shared(),
                                         shell.session.defaultsController());
    }

    TestDesktop shell{DesktopSetup::shell()};
    std::shared_ptr<Owner> owner;
};

constexpr const char* kStatusMenu = R"({
  "format": 1,
  "objects": [
    {"id": "menu", "class": "Menu", "properties": {"title": "Status"}, "items": ["on", "sep", "quit"]},
    {"id": "on", "class": "MenuItem", "properties": {"title": "On", "tag": 1}},
    {"id": "sep", "class": "MenuItem", "properties": {"title": "-", "hidden": true}},
    {"id": "quit", "class": "MenuItem", "properties": {"title": "Quit", "keyEquivalent": "q", "tag": 2}}
  ],
  "outlets": [{"object": "owner", "outlet": "menu", "to": "menu"}],
  "actions": [
    {"sender": "on", "target": "owner", "selector": "choose:"},
    {"sender": "quit", "target": "owner", "selector": "choose:"}
  ],
  "bindings": [
    {"object": "on", "binding": "state", "to": "values.AutoClickOn"},
    {"object": "quit", "binding": "title", "to": "owner.statusTitle"}
  ]
})";

TEST_F(InterfaceLoaderTest, MakesWiresBindsAndAwakesInOrder) {
    shell.session.defaults().setBool("AutoClickOn", true);
    auto loaded = load(kStatusMenu);
    ASSERT_TRUE(loaded) << loaded.error().message;
    // Only the menu is top level; the items are its own.
    ASSERT_EQ(loaded->size(), 1u);
    ASSERT_EQ(owner->menu, loaded->front());
    Menu& menu = *owner->menu;
    EXPECT_EQ(menu.title(), "Status");
    ASSERT_EQ(menu.numberOfItems(), 3u);
    EXPECT_EQ(menu.items()[2]->keyEquivalent(), "q");
    EXPECT_EQ(awoken, (std::vector<std::string>{"On", "-", "Idle", "owner"}));

    // Target-action, with the sender's tag.
    menu.items()[2]->sendAction();
    menu.items()[0]->sendAction();
    EXPECT_EQ(owner->chosenTags, (std::vector<int64_t>{2, 1}));

    // A settings binding follows the setting and writes back.
    MenuItem& on = *menu.items()[0];
    EXPECT_EQ(on.state(), MenuItem::On);
    shell.session.defaults().setBool("AutoClickOn", false);
    EXPECT_EQ(on.state(), MenuItem::Off);
    ASSERT_NE(on.binding("state"), nullptr);
    on.binding("state")->setValue(true);
    EXPECT_TRUE(shell.session.defaults().boolForKey("AutoClickOn"));
    EXPECT_EQ(on.state(), MenuItem::On);

    // An owner binding follows the owner's key path.
    EXPECT_EQ(menu.items()[2]->title(), "Idle");
    owner->setProperty("statusTitle", "Clicking");
    EXPECT_EQ(menu.items()[2]->title(), "Clicking");
}

TEST_F(InterfaceLoaderTest, AWrongFileIsAClearErrorAndAwakesNothing) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {"{ \"objects\": [", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"objects": [{"id": "x", "class": "Nothing"}]})", "no class named Nothing"},
        {R"({"objects": [{"id": "x"}]})", "needs the text \"class\""},
        {R"({"objects": [{"id": "x", "class": "Menu"}, {"id": "x", "class": "Menu"}]})", "id \"x\" is taken"},
        {R"({"objects": [{"id": "x", "class": "Menu", "colour": 1}]})", "unknown key \"colour\""},
        {R"({"objects": [{"id": "x", "class": "Menu", "properties": {"width": 3}}]})", "no property \"width\""},
        {R"({"objects": [{"id": "x", "class": "MenuItem", "properties": {"tag": "two"}}]})", "no property \"tag\""},
        {R"({"objects": [{"id": "x", "class": "Menu", "items": ["y"]}]})", "names no object \"y\""},
        {R"({"objects": [{"id": "x", "class": "Menu", "items": ["x"]}]})", "cannot hold"},
        {R"({"outlets": [{"object": "owner", "outlet": "window", "to": "owner"}]})", "no outlet \"window\""},
        {R"({"objects": [{"id": "i", "class": "MenuItem"}],
             "actions": [{"sender": "i", "target": "owner", "selector": "fly:"}]})",
         "no action \"fly:\""},
        {R"({"objects": [{"id": "m", "class": "Menu"}],
             "actions": [{"sender": "m", "target": "owner", "selector": "choose:"}]})",
         "sends no action"},
        {R"({"objects": [{"id": "i", "class": "MenuItem"}],
             "bindings": [{"object": "i", "binding": "state", "to": "AutoClickOn"}]})",
         "must go to"},
        {R"({"objects": [{"id": "i", "class": "MenuItem"}],
             "bindings": [{"object": "i", "binding": "colour", "to": "values.X"}]})",
         "no binding \"colour\""},
        {R"({"format": 2})", "unknown format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        awoken.clear();
        auto loaded = load(c.json);
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().message.find("Test.json"), std::string::npos) << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.says), std::string::npos) << loaded.error().message;
        EXPECT_TRUE(awoken.empty());
    }
}

TEST_F(InterfaceLoaderTest, TheMainInterfaceFileMakesTheApplicationDelegate) {
    // Stand-ins for the program's classes that the file names, taking any outlet and action.
    class Delegate : public Object {
    public:
        bool setOutlet(std::string_view, std::shared_ptr<Object>) override { return true; }
        Action actionNamed(std::string_view) override {
            return [](Object*) {};
        }
    };
    class MenuController : public Delegate {};
    ClassRegistry::shared().registerClass<Delegate>("SPAppDelegate");
    ClassRegistry::shared().registerClass<MenuController>("SPMainMenuController");
    class DelegateOwner : public Object {
    public:
        bool setOutlet(std::string_view name, std::shared_ptr<Object> object) override {
            delegate = object;
            return name == "delegate";
        }
        Action actionNamed(std::string_view selector) override {
            return selector == "terminate:" ? Action([](Object*) {}) : Action();
        }
        std::shared_ptr<Object> delegate;
    };
    auto mainOwner = std::make_shared<DelegateOwner>();
    auto loaded = InterfaceLoader::loadNamed("MainMenu", *mainOwner);
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_NE(std::dynamic_pointer_cast<Delegate>(mainOwner->delegate), nullptr);
    EXPECT_FALSE(InterfaceLoader::loadNamed("NoSuchInterface", *mainOwner));
}

}  // namespace
