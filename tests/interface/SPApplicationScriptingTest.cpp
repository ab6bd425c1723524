#include "app/interface/SPApplication.h"

#include "app/engine/SPUniqueSelection.h"
#include "tests/engine/EngineWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole engine and the program's application object in one session, and scripts from
// another application sent to the program's bundle identifier.
class SPApplicationScriptingTest : public ::testing::Test {
protected:
    explicit SPApplicationScriptingTest(bool trusted = true, bool on = true) : w(trusted, on) {}

    std::string tell(const std::string& command) {
        platform::Result<std::optional<std::string>> result = w.world.session.scriptRunner().run(
            "tell application id \"com.quillfern.Stillpress\"\n  " + command + "\nend tell\n");
        w.user().rest(0.1);
        if (!result) return "error " + std::to_string(result.error().code);
        return result->value_or("(none)");
    }

    EngineWorld w;
    SPApplication app;
};

class WithoutPermission : public SPApplicationScriptingTest {
protected:
    WithoutPermission() : SPApplicationScriptingTest(/*trusted=*/false, /*on=*/false) {}
};

TEST_F(WithoutPermission, SwitchingOnIsRefusedUntilThePermissionIsGiven) {
    EXPECT_EQ(tell("get enabled"), "false");
    EXPECT_EQ(tell("set enabled to true"), "(none)");
    EXPECT_EQ(tell("get enabled"), "false");
    EXPECT_EQ(w.delegate->log, std::vector<std::string>{"needsAX"}) << "the engine asks for the guide";

    w.world.session.setAccessibilityTrusted(true);
    VXUniversalAccessHelper::sharedInstance().refreshState();
    EXPECT_EQ(tell("set enabled to true"), "(none)");
    EXPECT_EQ(tell("get enabled"), "true");
    EXPECT_TRUE(w.engine().stillpressOn());
    EXPECT_EQ(tell("set enabled to false"), "(none)");
    EXPECT_FALSE(w.engine().stillpressOn());
    EXPECT_EQ(tell("set enabled to \"yes\""), "error -1700");
}

TEST_F(SPApplicationScriptingTest, ScriptsReadTheSelectedActionAndAddressActionsByName) {
    EXPECT_EQ(tell("get name of selected action"), "Click");
    w.select("Double-Click");
    EXPECT_EQ(tell("get name of selected action"), "Double-Click");
    EXPECT_EQ(tell("get selected action"), "action \"Double-Click\" of application \"Stillpress\"");
    EXPECT_EQ(tell("get action \"Double-Click\""), "action \"Double-Click\" of application \"Stillpress\"");
    EXPECT_EQ(tell("get name of action 2"), "Double-Click");
    EXPECT_EQ(tell("get action \"Frobnicate\""), "error -1728");
    EXPECT_EQ(tell("set selected action to \"Drag\""), "error -10006");
    EXPECT_EQ(tell("get name of every action"),
              "{\"Click\", \"Double-Click\", \"Triple-Click\", \"Control-Click\", \"Option-Click\", "
              "\"Command-Click\", \"Shift-Click\", \"Drag\", \"No-Click\"}");
}

// The selected action's specifier names it, so scripts find it by that name even when the
// list of actions does not hold it.
TEST_F(SPApplicationScriptingTest, TheSelectedActionIsFoundByItsOwnName) {
    w.select("HeldDrag");
    EXPECT_EQ(tell("get selected action"), "action \"HeldDrag\" of application \"Stillpress\"");
    EXPECT_EQ(tell("get name of action \"HeldDrag\""), "HeldDrag");
    EXPECT_EQ(tell("get name of every action").find("HeldDrag"), std::string::npos) << "the list is unchanged";
    w.select("Click");
    EXPECT_EQ(tell("get name of action \"HeldDrag\""), "error -1728") << "no longer selected";
}

TEST_F(SPApplicationScriptingTest, AnUnknownScriptableNameStandsAsNoClickAndTheListIsReadOnce) {
    EngineWorld::defaults().setObject("ScriptableActions", platform::Value::array({"Frobnicate", "Drag"}));
    std::vector<SPEngine::Entry> actions = app.actions();
    ASSERT_EQ(actions.size(), 11u) << "the bundle's nine, then the user's";
    EXPECT_EQ(actions[9].name, "No-Click");
    EXPECT_EQ(actions[9].object, w.engine().entryNamed("No-Click"));
    EXPECT_EQ(actions[10].object, w.engine().entryNamed("Drag"));
    EXPECT_EQ(tell("get name of action 10"), "No-Click");

    EngineWorld::defaults().setObject("ScriptableActions", platform::Value::array({}));
    EXPECT_EQ(app.actions().size(), 11u) << "later changes are not seen";
}

}  // namespace
