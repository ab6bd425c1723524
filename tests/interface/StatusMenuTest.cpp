#include "AppRun.h"

#include "app/engine/SPTouchTracking.h"
#include "app/interface/SPLinks.h"
#include "app/interface/SPMainMenuController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Workspace.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using stillpress::test::AppRun;

namespace {

std::vector<std::string> openedURLs(AppRun& app) {
    std::vector<std::string> urls;
    for (const auto& opened : app.session.workspace().openedURLs()) urls.push_back(opened.url);
    return urls;
}

// Chooses the item in the status menu at the moment, as the user does with a click on the icon.
void chooseAt(AppRun& app, double at, const char* title) {
    app.at(at, [&app, title = std::string(title)] {
        app.session.answers().chooseMenuItem(title);
        app.session.user().clickStatusItem();
    });
}

std::string onOffTitle() {
    const Menu* menu = AppRun::statusItem().statusMenu();
    return menu ? menu->items().front()->title() : "";
}

// The on/off item says what choosing it will do, whoever switched clicking (another writer of
// the setting here, the menu itself there), without the menu being opened.
TEST(StatusMenu, TheOnOffTitleFollowsTheSetting) {
    AppRun app;
    std::vector<std::string> titles;
    auto look = [&](double at) { app.at(at, [&] { titles.push_back(onOffTitle()); }); };
    look(1);
    app.at(1.1, [&] { app.session.defaults().setBool("AutoClickOn", true); });
    look(1.2);
    chooseAt(app, 2, SPMainMenuController::kTurnOffTitle);
    look(2.5);
    chooseAt(app, 3, SPMainMenuController::kTurnOnTitle);
    look(3.5);
    app.run(4);
    EXPECT_EQ(titles, (std::vector<std::string>{"Turn On Stillpress", "Turn Off Stillpress", "Turn On Stillpress",
                                                "Turn Off Stillpress"}));
    EXPECT_EQ(std::count(app.engine.calls.begin(), app.engine.calls.end(), "switch off"), 1);
    EXPECT_EQ(std::count(app.engine.calls.begin(), app.engine.calls.end(), "switch on"), 1);
}

// Help, tutorial, feedback and the user guide open their addresses: the maker's redirects over
// https, the feedback mail, the guide among the resources.
TEST(StatusMenu, TheHelpItemsOpenTheirAddresses) {
    AppRun app;
    chooseAt(app, 1, "Online Help");
    chooseAt(app, 2, "Video Tutorial");
    chooseAt(app, 3, "Send Feedback…");
    chooseAt(app, 4, "Stillpress User Guide");
    chooseAt(app, 5, "Preferences…");
    chooseAt(app, 6, "About Stillpress");
    app.run(7);
    const std::vector<std::string> urls = openedURLs(app);
    ASSERT_EQ(urls.size(), 4u);
    EXPECT_EQ(urls[0], "https://www.quillfern.example/link/stillpress/help");
    EXPECT_EQ(urls[1], "https://www.quillfern.example/link/stillpress/" + SPLinks::tutorialLinkName());
    EXPECT_TRUE(urls[2].starts_with("mailto:support@quillfern.example?subject=Stillpress%20Feedback&body=")) << urls[2];
    EXPECT_EQ(urls[3], URL::fileURL(*Bundle::mainBundle().pathForResource("userguide", "html")).string());
    EXPECT_GE(AppRun::timeOf("preferences asked for"), 5);
    EXPECT_GE(AppRun::timeOf("about box asked for"), 6);
}

// Without the guide among the resources, the user guide item opens the online help.
TEST(StatusMenu, AMissingUserGuideOpensTheOnlineHelp) {
    AppRun app;
    const std::filesystem::path resources = Bundle::mainBundle().resourcesPath();
    const platform::test::ScratchFolder elsewhere;
    app.at(1, [&] {
        Bundle::setMainBundlePath(elsewhere.path());
        AppRun::statusItem().statusMenu()->itemWithTitle("Stillpress User Guide")->sendAction();
        Bundle::setMainBundlePath(resources);
    });
    app.run(2);
    EXPECT_EQ(openedURLs(app), std::vector<std::string>{"https://www.quillfern.example/link/stillpress/help"});
}

// A closed menu opens again on the application's reopen only 0.3 s after it closed; a click
// on the icon opens it at once.
TEST(StatusMenu, TheMenuReopensOnlyAfterItsGuardTime) {
    AppRun app;
    std::vector<size_t> shown;
    auto count = [&](double at) { app.at(at, [&] { shown.push_back(app.session.answers().shownMenus().size()); }); };
    app.at(1, [&] { app.session.user().clickStatusItem(); });
    app.at(1.1, [] { Application::shared()->reopen(); });
    count(1.2);
    app.at(1.5, [] { Application::shared()->reopen(); });
    count(1.6);
    app.at(1.7, [&] { app.session.user().clickStatusItem(); });
    count(1.8);
    app.run(2);
    EXPECT_EQ(shown, (std::vector<size_t>{1, 2, 3}));
}

// Without the permission the on/off item leaves clicking off and the engine asks for the guide,
// once per choice.
TEST(StatusMenu, TurningOnWithoutPermissionAsksForTheGuideInstead) {
    AppRun app(AppRun::Engine::real);
    app.session.setAccessibilityTrusted(false);
    chooseAt(app, 1, SPMainMenuController::kTurnOnTitle);
    std::string titleAfter;
    app.at(1.5, [&] { titleAfter = onOffTitle(); });
    app.run(2);
    EXPECT_FALSE(app.session.defaults().boolForKey("AutoClickOn"));
    EXPECT_EQ(titleAfter, SPMainMenuController::kTurnOnTitle);
    const auto steps = AppRun::steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "welcome: accessibility"), 1);
}

// The application's link names on the maker's site; a finger once seen on a trackpad makes the
// tutorial the trackpad's.
TEST(StatusMenu, TheLinksNameTheApplicationsPages) {
    AppRun app;
    std::vector<bool> opened;
    app.at(1, [&] {
        if (SPLargestFingerCount() == 0) {
            EXPECT_EQ(SPLinks::tutorialLinkName(), "tutorial/mouse");
        }
        Event gesture;
        gesture.setType(kEventGesture);
        gesture.setTouches({{1, 0, kTouchPhaseBegan}});
        SPTrackTouchesInEvent(gesture);
        opened = {SPLinks::openTutorialLink(), SPLinks::openTagLink(1), SPLinks::openTagLink(0),
                  SPLinks::openReviewLink(), SPLinks::openHelpTopic("dwell time")};
    });
    app.run(2);
    EXPECT_EQ(opened, (std::vector<bool>{true, false, true, true, true}));
    const std::string site = "https://www.quillfern.example/link/stillpress/";
    EXPECT_EQ(openedURLs(app), (std::vector<std::string>{site + "tutorial/touch", site + "site", site + "review-site",
                                                         site + "help/topic/dwell%20time"}));
}

}  // namespace
