#include "AppRun.h"
#include "tests/support/RowName.h"

#include "VXKit/foundation/VXLoginItemsController.h"
#include "VXKit/interface/VXStatusBubbleWindow.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPWelcomeWindowController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/LoginItemList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenList.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using stillpress::test::AppRun;

namespace {

SPAppDelegate& delegate() { return *dynamic_cast<SPAppDelegate*>(Application::shared()->delegate()); }
SPWelcomeWindowController& guide() { return *delegate().existingWelcomeWindowController(); }

Button* buttonTitled(const View& view, const std::string& title) {
    for (const auto& subview : view.subviews()) {
        if (auto* button = dynamic_cast<Button*>(subview.get()); button && button->title() == title) return button;
        if (Button* found = buttonTitled(*subview, title)) return found;
    }
    return nullptr;
}

// The user moves onto the guide's button and clicks it.
void press(AppRun& app, const std::string& title) {
    const View* page = guide().window().childContentView();
    ASSERT_NE(page, nullptr) << "no page for " << title;
    const Button* button = buttonTitled(*page, title);
    ASSERT_NE(button, nullptr) << title << " on " << guide().pageShown();
    const Point middle = button->convertPointToScreen(Point{button->bounds().midX(), button->bounds().midY()});
    // The flip between screen and global coordinates is its own inverse.
    app.session.user().moveTo(ScreenList::screenPointOfFlipped(middle));
    app.session.user().click();
}

// What the guide showed and what was pressed, in order, from its journal.
std::vector<std::string> guideSteps() {
    std::vector<std::string> steps;
    for (const std::string& step : AppRun::steps())
        if (step.starts_with("welcome: ")) steps.push_back(step.substr(9));
    return steps;
}

size_t count(const std::vector<std::string>& calls, const char* call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// A first run with the permission: the loading page, the welcome page holding the engine, then
// Continue (the box ticked): the program starts at login, the hold ends, the tutorial shows and
// clicking goes on, in that order.
TEST(WelcomeGuide, AFirstRunWithThePermissionEndsOnTheTutorialWithClickingOn) {
    AppRun app(AppRun::Run::first);
    app.session.setAccessibilityTrusted(true);
    bool heldMeanwhile = false;
    app.at(1.5, [&] {
        heldMeanwhile = app.engine.held();
        press(app, "Start Stillpress when I log in");
        press(app, "Continue");
    });
    app.run(3);
    EXPECT_TRUE(heldMeanwhile);
    EXPECT_FALSE(app.engine.held());
    EXPECT_EQ(guideSteps(), (std::vector<std::string>{"loading", "welcome", "attention",
                                                      "pressed \"Continue\" (button 1)", "tutorial"}));
    const std::vector<std::string>& calls = app.engine.calls;
    const auto release = std::find(calls.begin(), calls.end(), "release");
    EXPECT_LT(release, std::find(calls.begin(), calls.end(), "switch on"));
    EXPECT_TRUE(app.session.defaults().boolForKey("SP2HasRunTutorial"));
    EXPECT_TRUE(app.session.defaults().boolForKey("AutoClickOn"));
    EXPECT_EQ(LoginItemList::shared().items(), std::vector<std::string>{"/Applications/Stillpress.app"});
}

// Without the permission Continue leads into the accessibility guide; the prompt is asked for,
// the permission granted while the guide shows brings the access-granted page at the next
// housekeeping after user input, and Turn On closes the guide and switches clicking on.
TEST(WelcomeGuide, AFirstRunWithoutThePermissionGuidesToIt) {
    AppRun app(AppRun::Run::first);
    app.session.setAccessibilityTrusted(false);
    std::string pageAfterGrant;
    bool trying = false;
    app.at(1.5, [&] {
        press(app, "Continue");
        EXPECT_TRUE(guide().isTryingToTurnOnAx());
        press(app, "Open Settings");
        press(app, "Back");
        press(app, "Open Settings");
        press(app, "Ask Again");
        app.session.setAccessibilityTrusted(true);
    });
    app.at(2, [&] {
        app.session.user().moveTo({700, 500});
        app.session.user().click();
    });
    app.at(3, [&] {
        pageAfterGrant = guide().pageShown();
        press(app, "Turn On");
        trying = guide().isTryingToTurnOnAx();
    });
    app.run(4);
    EXPECT_EQ(pageAfterGrant, "access granted");
    EXPECT_EQ(app.session.accessibility().trustPromptCount(), 3u);
    EXPECT_EQ(guideSteps(),
              (std::vector<std::string>{
                  "loading", "welcome", "attention", "pressed \"Continue\" (button 1)", "accessibility",
                  "pressed \"Open Settings\" (button 4)", "accessibility, second page", "pressed \"Back\" (button 7)",
                  "accessibility", "pressed \"Open Settings\" (button 4)", "accessibility, second page",
                  "pressed \"Ask Again\" (button 8)", "access granted", "pressed \"Turn On\" (button 6)", "closed"}));
    EXPECT_FALSE(trying);
    EXPECT_FALSE(app.engine.held());
    EXPECT_EQ(count(app.engine.calls, "switch on"), 1u);
    EXPECT_TRUE(LoginItemList::shared().items().empty()) << "the box was not ticked";
}

struct Leaving {
    const char* name;
    void (*leave)();
};
const Leaving kLeavings[] = {
    {"the accessibility guide", [] { delegate().needsAX(); }},
    {"the tutorial", [] { delegate().needsTutorial(); }},
    {"the warning", [] { delegate().warnAX(); }},
    {"the window closed", [] { guide().window().close(); }},
};

class WelcomeGuideLeaving : public ::testing::TestWithParam<Leaving> {};

// However the welcome page is left (another page asked for, the window closed), the engine's
// hold ends with it.
TEST_P(WelcomeGuideLeaving, LeavingTheWelcomePageAnyWayReleasesTheEngine) {
    AppRun app(AppRun::Run::first);
    bool held = false;
    app.at(1.5, [&] {
        held = app.engine.held();
        GetParam().leave();
    });
    app.run(2);
    EXPECT_TRUE(held);
    EXPECT_FALSE(app.engine.held());
    EXPECT_EQ(count(app.engine.calls, "release"), 1u);
}
INSTANTIATE_TEST_SUITE_P(, WelcomeGuideLeaving, ::testing::ValuesIn(kLeavings), rowsNamedBy(&Leaving::name));

class WelcomeGuideWarning : public ::testing::TestWithParam<bool> {};

// The warning page goes away by itself when the permission comes back, and shows the
// access-granted page only when the user had entered the guide.
TEST_P(WelcomeGuideWarning, TheWarningClosesWhenThePermissionReturns) {
    const bool enteredGuide = GetParam();
    AppRun app;
    app.session.setAccessibilityTrusted(false);
    std::string warning;
    app.at(1, [&] {
        if (enteredGuide) delegate().needsAX();
        delegate().warnAX();
        warning = guide().pageShown();
        app.session.setAccessibilityTrusted(true);
        // The permission is read again after the user's next press.
        app.session.user().moveTo({600, 400});
        app.session.user().click();
    });
    std::string after;
    app.at(2.5, [&] { after = guide().pageShown(); });
    app.run(3);
    EXPECT_EQ(warning, "warning");
    EXPECT_EQ(after, enteredGuide ? "access granted" : "");
}
INSTANTIATE_TEST_SUITE_P(, WelcomeGuideWarning, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& row) {
    return std::string(row.param ? "AfterTheGuide" : "WithoutTheGuide");
});

// An upgrade shows its page at start-up and counts the tutorial as seen.
TEST(WelcomeGuide, AnUpgradeShowsItsPageOnce) {
    AppRun app;
    app.session.defaults().setInteger("AppVersion", 300);
    app.session.defaults().setBool("SP2HasRunTutorial", false);
    std::string shown;
    std::string after = "?";
    app.at(1, [&] {
        shown = guide().pageShown();
        press(app, "OK");
        after = guide().pageShown();
    });
    app.run(2);
    EXPECT_EQ(shown, "upgrade welcome");
    EXPECT_EQ(after, "");
    EXPECT_EQ(count(guideSteps(), "upgrade welcome"), 1u);
    EXPECT_TRUE(app.session.defaults().boolForKey("SP2HasRunTutorial"));
}

// Tags without an action do nothing; the site's tutorial link opens and closes the guide.
TEST(WelcomeGuide, ButtonTagsActAsTheirTable) {
    AppRun app;
    std::vector<std::string> pages;
    app.at(1, [&] {
        delegate().needsAX();
        for (int64_t tag : {0, 10, -1}) guide().handleButton(tag);
        pages.push_back(guide().pageShown());
        guide().handleButton(9);
        pages.push_back(guide().pageShown());
        guide().handleButton(2);
        pages.push_back(guide().pageShown());
    });
    app.run(2);
    EXPECT_EQ(pages, (std::vector<std::string>{"accessibility", "warning", ""}));
    ASSERT_EQ(app.session.workspace().openedURLs().size(), 1u);
    EXPECT_TRUE(app.session.workspace().openedURLs()[0].url.starts_with(
        "https://www.quillfern.example/link/stillpress/tutorial/"));
}

// Systems up to 10.8 get the older guide page.
TEST(WelcomeGuide, TheGuidePageFollowsTheSystem) {
    AppRun app;
    app.session.processInfo().setSystemVersion({10, 8, 5});
    std::string page;
    app.at(1, [&] {
        delegate().needsAX();
        page = guide().pageShown();
        press(app, "Open Settings");
    });
    app.run(2);
    EXPECT_EQ(page, "accessibility");
    EXPECT_EQ(guideSteps().back(), "pressed \"Open Settings\" (button 8)") << "the older page prompts in place";
}

// Without its interface file the guide cannot be made; the engine's calls then tell the user
// with a plain alert, and each later call tries again.
TEST(WelcomeGuide, WithoutItsFileTheProgramStillTellsWhatIsMissing) {
    const platform::test::ScratchFolder scratch;
    const std::filesystem::path bundle = scratch / "Resources";
    std::filesystem::copy(Bundle::defaultResourcesPath(), bundle, std::filesystem::copy_options::recursive);
    std::filesystem::remove(bundle / "Welcome.json");
    Bundle::setMainBundlePath(bundle);
    {
        AppRun app(AppRun::Run::first);
        app.at(1, [&] {
            EXPECT_EQ(delegate().existingWelcomeWindowController(), nullptr);
            delegate().needsAX();
            delegate().warnAX();
            delegate().needsTutorial();
        });
        app.run(2);
        const auto& alerts = app.session.answers().shownAlerts();
        ASSERT_EQ(alerts.size(), 2u);
        EXPECT_EQ(alerts[0].message, "Stillpress needs your permission to click");
        EXPECT_EQ(alerts[1].message, "Stillpress can no longer click");
        EXPECT_FALSE(app.engine.held());
        EXPECT_TRUE(AppRun::statusItem().ready());
    }
    Bundle::setMainBundlePath(Bundle::defaultResourcesPath());
}

}  // namespace
