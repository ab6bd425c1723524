#include "VXKit/services/VXStartAtLoginController.h"

#include "tests/VXKit/ScratchBundle.h"
#include "tests/VXKit/services/RecordedLog.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::Value;

constexpr const char* kHelperIdentifier = "com.quillfern.StillpressHelper";

class VXStartAtLoginControllerTest : public testing::Test {
protected:
    VXStartAtLoginControllerTest() { VXStartAtLoginController::resetHelperBundleIdentifier(); }
    ~VXStartAtLoginControllerTest() override { VXStartAtLoginController::resetHelperBundleIdentifier(); }

    void installHelper() {
        const std::string contents = std::string(VXStartAtLoginController::kHelperPath) + "/Contents";
        std::filesystem::create_directories(platform::Bundle::mainBundle().resourcesPath() / contents);
        bundle.writePlist(contents + "/Info", Value::dictionary({{"CFBundleIdentifier", kHelperIdentifier}}));
    }

    Value wish() { return session.defaults().objectForKey(VXStartAtLoginController::kStartAtLoginKey); }

    vxkit::test::RecordedLog log;
    platform::sim::Session session;
    vxkit::test::ScratchBundle bundle;
};

TEST_F(VXStartAtLoginControllerTest, SwitchesTheHelperOnAndOffAsALoginItem) {
    installHelper();
    VXStartAtLoginController controller;
    EXPECT_EQ(VXStartAtLoginController::helperBundleIdentifier(), kHelperIdentifier);
    EXPECT_FALSE(controller.startAtLogin());

    controller.setStartAtLogin(true);
    EXPECT_TRUE(controller.startAtLogin());
    EXPECT_EQ(wish(), Value(true));

    controller.setStartAtLogin(false);
    EXPECT_FALSE(controller.startAtLogin());
    EXPECT_EQ(wish(), Value(false));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXStartAtLoginControllerTest, ARefusalIsLoggedAndTheWishStaysWritten) {
    installHelper();
    session.serviceManagement().setRefusesChanges(true);
    VXStartAtLoginController controller;
    controller.setStartAtLogin(true);
    EXPECT_EQ(wish(), Value(true));
    EXPECT_FALSE(controller.startAtLogin());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[ERROR] VXStartAtLoginController: SMLoginItemSetEnabled "
                                                    "setting com.quillfern.StillpressHelper to 1 failed."});
}

TEST_F(VXStartAtLoginControllerTest, WithoutTheHelperNothingIsAskedOfTheSystem) {
    VXStartAtLoginController controller;
    EXPECT_EQ(VXStartAtLoginController::helperBundleIdentifier(), std::nullopt);
    session.serviceManagement().setRefusesChanges(true);  // a question would be logged
    controller.setStartAtLogin(true);
    EXPECT_EQ(wish(), Value(true));
    EXPECT_FALSE(controller.startAtLogin());
    EXPECT_TRUE(log.lines().empty());

    // The identifier is read once per process: a helper installed later is not seen.
    installHelper();
    EXPECT_EQ(VXStartAtLoginController().startAtLogin(), false);
    EXPECT_EQ(VXStartAtLoginController::helperBundleIdentifier(), std::nullopt);
}

TEST_F(VXStartAtLoginControllerTest, TheAnswerIsTheOnDemandValueOfTheFirstJobWithTheLabel) {
    auto& jobs = session.serviceManagement();
    jobs.addUserJob({{"Label", "other"}, {"OnDemand", true}});
    jobs.addUserJob({{"Label", "first"}, {"OnDemand", false}});
    jobs.addUserJob({{"Label", "first"}, {"OnDemand", true}});
    jobs.addUserJob({{"Label", "no-value"}});
    jobs.addUserJob({{"Label", "number"}, {"OnDemand", 1}});
    const struct {
        const char* label;
        bool exists;
    } cases[] = {{"other", true}, {"first", false}, {"no-value", false}, {"number", true}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(VXStartAtLoginController::bundleIDExistsAsLoginItem(c.label), c.exists);
    }
}

TEST_F(VXStartAtLoginControllerTest, SetFromPrefsAppliesTheRecordedWish) {
    installHelper();
    session.defaults().setBool(VXStartAtLoginController::kStartAtLoginKey, true);
    VXStartAtLoginController::setFromPrefs();
    EXPECT_TRUE(VXStartAtLoginController().startAtLogin());

    session.defaults().setObject(VXStartAtLoginController::kStartAtLoginKey, Value());
    VXStartAtLoginController::setFromPrefs();
    EXPECT_FALSE(VXStartAtLoginController().startAtLogin());
    EXPECT_EQ(wish(), Value(false));
}

}  // namespace
