#include "VXKit/foundation/VXLoginItemsController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"
#include "platform/ui/Application.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::URL;
using Items = std::vector<std::string>;

const std::string kOwn = "/Applications/Stillpress.app";  // the session's own bundle
const std::string kOther = "/Applications/Other Tool.app";

class VXLoginItemsControllerTest : public testing::Test {
protected:
    VXLoginItemsControllerTest() {
        notices = controller.observe(
            VXLoginItemsController::kStartAtLoginKey,
            [this](const platform::Change& change) { told.push_back(change.isPrior ? "will" : "did"); },
            {.prior = true});
    }
    // The list's own notices arrive on the main loop.
    void settle() { platform::RunLoop::main().runFor(0.01); }

    platform::sim::Session session;
    platform::sim::SimLoginItems& items = session.loginItems();
    VXLoginItemsController controller{&items};
    std::vector<std::string> told;
    platform::Observation notices;
};

TEST_F(VXLoginItemsControllerTest, SwitchingOnAddsOneItemAtTheHeadAndOffRemovesIt) {
    items.add(kOther);
    controller.setStartAtLogin(true);
    controller.setStartAtLogin(true);
    EXPECT_EQ(items.items(), (Items{kOwn, kOther}));
    EXPECT_TRUE(controller.startAtLogin());
    EXPECT_EQ(told, (Items{"will", "did", "will", "did"}));

    told.clear();
    controller.setStartAtLogin(false);
    controller.setStartAtLogin(false);  // absent: nothing changes, but it is still told
    EXPECT_EQ(items.items(), Items{kOther});
    EXPECT_FALSE(controller.startAtLogin());
    EXPECT_EQ(told, (Items{"will", "did", "will", "did"}));
}

TEST_F(VXLoginItemsControllerTest, ItemsAreMatchedByTheFileTheyResolveTo) {
    const std::string spaced = "/Volumes/Work Disk/My Clicker #2.app";
    items.add(spaced);
    items.add(kOther);
    items.setMissing(kOther, true);  // gone, or on a volume that is not mounted
    const struct {
        URL url;
        bool listed;
    } cases[] = {
        {URL::fileURL(spaced), true},
        {*URL::make("file:///Volumes/Work%20Disk/My%20Clicker%20%232.app/"), true},  // as a folder address
        {*URL::make("file:///Volumes/Work%20Disk/./Old/../My%20Clicker%20%232.app"), true},
        {URL::fileURL(kOther), false},
        {URL::fileURL(kOwn), false},
        {*URL::make("https://example.com/Volumes/Work%20Disk/My%20Clicker%20%232.app"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(controller.startAtLoginWithURL(c.url), c.listed) << c.url.string();

    controller.setStartAtLogin(false, URL::fileURL(kOther));  // a missing item is not touched
    controller.setStartAtLogin(false, URL::fileURL(spaced + "/"));
    EXPECT_EQ(items.items(), Items{kOther});
}

TEST_F(VXLoginItemsControllerTest, SwitchingOffRemovesEverySpellingOfTheBundle) {
    // A bundle on disk, also listed through a link to it.
    platform::test::ScratchFolder disk;
    std::filesystem::create_directories(disk / "Real.app");
    std::filesystem::create_directory_symlink(disk / "Real.app", disk / "Link.app");
    const struct {
        const char* what;
        Items listed;
        std::optional<URL> bundle;  // none: the program's own
    } cases[] = {
        {"a \"./\" segment and a doubled slash",
         {kOwn, kOther, "/Applications/./Stillpress.app", "/Applications//Stillpress.app/"},
         {}},
        {"a link to the bundle",
         {(disk / "Link.app").string(), kOther, (disk / "Real.app").string()},
         URL::fileURL(disk / "Real.app")},
        {"only the link", {kOther, (disk / "Link.app").string()}, URL::fileURL(disk / "Real.app")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& item : items.items()) items.remove(item);
        for (const std::string& item : c.listed) items.add(item);
        const auto listed = [&] {
            return c.bundle ? controller.startAtLoginWithURL(*c.bundle) : controller.startAtLogin();
        };
        EXPECT_TRUE(listed());
        if (c.bundle) controller.setStartAtLogin(false, *c.bundle);
        else controller.setStartAtLogin(false);
        EXPECT_EQ(items.items(), Items{kOther});
        EXPECT_FALSE(listed());
    }
}

// The start-up code's move from an older copy of the program to the running one.
TEST_F(VXLoginItemsControllerTest, MovingAnOlderCopysItemLeavesTheRunningBundleAtTheHead) {
    const URL older = URL::fileURL("/Users/me/Downloads/Stillpress.app");
    items.add(kOther);
    items.add(*older.filePath());
    ASSERT_TRUE(controller.startAtLoginWithURL(older));
    controller.setStartAtLogin(false, older);
    controller.setStartAtLogin(true);
    EXPECT_EQ(items.items(), (Items{kOwn, kOther}));
}

TEST_F(VXLoginItemsControllerTest, ChangesMadeElsewhereAreToldOnTheMainLoopUntilTermination) {
    items.add(kOwn);
    EXPECT_TRUE(told.empty());
    settle();
    EXPECT_EQ(told, (Items{"will", "did"}));
    EXPECT_TRUE(controller.startAtLogin());

    told.clear();
    platform::NotificationCenter::defaultCenter().post(platform::Application::kWillTerminateNotification);
    items.remove(kOwn);
    settle();
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(controller.startAtLogin());
}

TEST_F(VXLoginItemsControllerTest, ANoticeQueuedForAControllerThatWentIsDropped) {
    auto gone = std::make_unique<VXLoginItemsController>(&items);
    int calls = 0;
    platform::Observation observation =
        gone->observe(VXLoginItemsController::kStartAtLoginKey, [&](const platform::Change&) { ++calls; });
    items.add(kOwn);
    gone.reset();
    settle();
    EXPECT_EQ(calls, 0);
}

TEST_F(VXLoginItemsControllerTest, WithoutAListNothingIsListedOrChanged) {
    VXLoginItemsController none(nullptr);
    int calls = 0;
    platform::Observation observation =
        none.observe(VXLoginItemsController::kStartAtLoginKey, [&](const platform::Change&) { ++calls; });
    none.setStartAtLogin(true);
    EXPECT_FALSE(none.startAtLogin());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(items.items().empty());
}

TEST_F(VXLoginItemsControllerTest, TheSharedControllerWorksOnTheSessionsList) {
    VXLoginItemsController::sharedInstance().setStartAtLogin(true);
    EXPECT_EQ(items.items(), Items{kOwn});
    EXPECT_EQ(&VXLoginItemsController::sharedInstance(), &VXLoginItemsController::sharedInstance());
}

}  // namespace
