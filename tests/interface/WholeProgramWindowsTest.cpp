#include "tests/interface/AppRun.h"

#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXStatusBubbleWindow.h"
#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPEngine.h"
#include "app/interface/QJAboutController.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPPopupsController.h"
#include "app/interface/SPPrefsController.h"
#include "app/interface/SPPrefsPopupsController.h"
#include "app/interface/SPWelcomeWindowController.h"
#include "tests/support/RowName.h"

#include "platform/events/EventTypes.h"
#include "platform/events/ShortcutRecord.h"
#include "platform/sim/SimAnswers.h"
#include "platform/sim/SimBundleWithout.h"
#include "platform/sim/SimDistributedNotifications.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Where the program's own windows stand on the screen while the whole program runs: what a
// transcript cannot tell.
namespace {

using stillpress::test::AppRun;

constexpr platform::EventFlags kFn = platform::kEventFlagMaskSecondaryFn;
const platform::Rect kScreen(0, 0, 1440, 900);

SPAppDelegate& delegate() { return *dynamic_cast<SPAppDelegate*>(platform::Application::shared()->delegate()); }

// The whole program with clicking on, ready for the user.
struct ClickingRun : AppRun {
    ClickingRun() : AppRun(AppRun::Engine::real) {
        session.setAccessibilityTrusted(true);
        session.defaults().setBool("AutoClickOn", true);
    }
    static SPPopupsController& popups() {
        return dynamic_cast<SPPopupsController&>(SPEngine::sharedInstance().popupsController());
    }
};

struct Edge {
    const char* what;
    platform::Point at;  // flipped
};
const Edge kEdges[] = {
    {"the top row", {720, 0}},      {"the top right corner", {1439, 0}}, {"the right column", {1439, 450}},
    {"the bottom row", {720, 899}}, {"the left column", {0, 450}},
};

class PopupAtTheEdge : public ::testing::TestWithParam<Edge> {};

// The pop-up asked for with fn on a screen's outermost row or column points at the place: the
// row stands above it or hangs below it within the screen's height (turned round at the top),
// and its box slides along to keep to the screen, the nub still over the place.
TEST_P(PopupAtTheEdge, PointsAtThePlaceFromWithinTheScreen) {
    ClickingRun run;
    const platform::Point at = GetParam().at;
    run.session.user().moveTo(at);
    bool alive = false;
    platform::Rect frame;
    run.at(2, [&] { run.session.user().tapModifier(kFn); });
    run.at(2.5, [&] {
        alive = ClickingRun::popups().isAlive();
        frame = ClickingRun::popups().popupWindow().frame();
    });
    EXPECT_EQ(run.run(3), 0);
    ASSERT_TRUE(alive);
    const double y = kScreen.height() - at.y;  // the place, y up
    EXPECT_TRUE(frame.minY() >= kScreen.minY() && frame.maxY() <= kScreen.maxY() &&
                (frame.minY() >= y - 1 || frame.maxY() <= y + 1))
        << frame.origin.y << " to " << frame.maxY() << " for " << y;
    EXPECT_TRUE(frame.minX() < at.x && at.x < frame.maxX()) << frame.origin.x << " to " << frame.maxX();
}
INSTANTIATE_TEST_SUITE_P(, PopupAtTheEdge, ::testing::ValuesIn(kEdges), rowsNamedBy(&Edge::what));

// Look settings out of their ranges, as any process of the user may write them, leave the pop-up
// seen and near the place: its alphas are held to 0…1 and the nub's length to 100 points.
TEST(WholeProgramWindows, ThePopupsLookSettingsOutOfRangeKeepItSeenAndNear) {
    ClickingRun run;
    run.session.defaults().setObject("VXPopupInitialAlpha", platform::Value(5.0));
    run.session.defaults().setObject("VXPopupFullAlpha", platform::Value(-3.0));
    run.session.defaults().setObject("PopupDistanceOverride", platform::Value(1e6));
    const platform::Point at{700, 400};
    run.session.user().moveTo(at);
    double alpha = -1;
    platform::Rect frame;
    run.at(2, [&] { run.session.user().tapModifier(kFn); });
    run.at(2.5, [&] {
        alpha = ClickingRun::popups().popupWindow().alphaValue();
        frame = ClickingRun::popups().popupWindow().frame();
    });
    EXPECT_EQ(run.run(3), 0);
    EXPECT_GT(alpha, 0);
    EXPECT_LE(alpha, 1);
    const double y = kScreen.height() - at.y;
    EXPECT_LE(frame.minY() - y, 160) << "the row stands near the place";
    EXPECT_LE(frame.height(), 200);
}

// Another application's pop-up takes ours away only while ours shows: heard while ours is idle,
// it leaves the next fn its pop-up; heard while ours shows, ours goes.
TEST(WholeProgramWindows, AnotherApplicationsPopupTakesOursAwayOnlyWhileItShows) {
    ClickingRun run;
    run.session.user().moveTo({700, 400});
    auto otherPopup = [&] {
        run.session.distributedNotifications().postFromApplication("com.example.Other",
                                                                   "com.quillfern.common.PopupWillAppear");
    };
    std::vector<bool> alive;
    auto note = [&] { alive.push_back(ClickingRun::popups().isAlive()); };
    run.at(2, otherPopup);
    run.at(2.5, [&] { run.session.user().tapModifier(kFn); });
    run.at(3, note);
    run.at(3.2, otherPopup);
    run.at(3.5, note);
    EXPECT_EQ(run.run(4), 0);
    EXPECT_EQ(alive, (std::vector<bool>{true, false}));
}

// "PrefsFloatOnTop" (on unless the user turned it off) changed while the preferences show moves
// them between the floating and the normal level at once.
TEST(WholeProgramWindows, FloatingOnTopFollowsItsSettingWhileThePreferencesShow) {
    ClickingRun run;
    std::vector<int> levels;
    auto level = [&] { levels.push_back(delegate().prefsController().window()->level()); };
    run.at(2, [&] {
        run.session.answers().chooseMenuItem("Preferences…");
        run.session.user().clickStatusItem();
    });
    run.at(2.5, level);
    run.at(3, [&] { run.session.defaults().setBool("PrefsFloatOnTop", false); });
    run.at(3.5, level);
    run.at(4, [&] { run.session.defaults().setBool("PrefsFloatOnTop", true); });
    run.at(4.5, level);
    EXPECT_EQ(run.run(5), 0);
    const int normal = platform::windowLevel(platform::WindowLevelKey::normal);
    const int floating = platform::windowLevel(platform::WindowLevelKey::floating);
    EXPECT_EQ(levels, (std::vector<int>{floating, normal, floating}));
}

// On a first run with the status icon hidden, the guide hangs just below the menu bar where the
// icon would stand; when the user opens the program again and the icon comes back, the guide
// points at it.
TEST(WholeProgramWindows, TheGuidePointsWhereTheHiddenIconWouldBeAndAtItOnceItIsBack) {
    AppRun run(AppRun::Engine::real, AppRun::Run::first);
    run.session.setAccessibilityTrusted(true);
    run.session.defaults().setBool(VXStatusItemController::kHideIconKey, true);
    const platform::Rect bar = platform::StatusBar::menuBarFrame();
    platform::Point hidden, shown;
    platform::Rect hiddenFrame, item;
    auto bubble = [] { return &delegate().existingWelcomeWindowController()->window(); };
    run.at(1.5, [&] {
        hidden = bubble()->nubLocation();
        hiddenFrame = bubble()->frame();
        platform::Application::shared()->reopen();
    });
    run.at(2.5, [&] {
        shown = bubble()->nubLocation();
        item = AppRun::statusItem().statusItem()->frame();
    });
    EXPECT_EQ(run.run(3), 0);
    EXPECT_GT(hidden.x, bar.maxX() - 200);
    EXPECT_LE(hiddenFrame.maxX(), bar.maxX());
    EXPECT_NEAR(hiddenFrame.maxY(), bar.minY(), 5) << "just below the menu bar";
    EXPECT_NEAR(shown.x, item.midX(), 1);
    EXPECT_NEAR(shown.y, item.minY(), 3);
}

// Every text field of a view and its subviews, as the user reads them.
void textsIn(const platform::View& view, std::vector<std::string>& texts) {
    for (const auto& subview : view.subviews()) {
        if (auto* field = dynamic_cast<platform::TextField*>(subview.get())) texts.push_back(field->stringValue());
        textsIn(*subview, texts);
    }
}
std::vector<std::string> textsOf(const platform::Window& window) {
    std::vector<std::string> texts;
    if (window.contentView()) textsIn(*window.contentView(), texts);
    return texts;
}
bool hasText(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The Pop-up pane tells how to show the pop-up as the fn shortcut is recorded, and its preview
// shows each button of the row once, however often the user's list names it.
TEST(WholeProgramWindows, ThePopupPaneTellsTheShortcutAndPreviewsEachButtonOnce) {
    ClickingRun run;
    run.session.defaults().setObject("PrefsLastUsedPanel", platform::Value("prefs-Popups"));
    run.session.defaults().setObject("DefaultPopupsClicks", platform::Value::array({"Click", "Drag", "Click"}));
    std::vector<std::string> before, after;
    size_t previewed = 0;
    auto window = [] { return delegate().prefsController().window(); };
    run.at(2, [&] {
        run.session.answers().chooseMenuItem("Preferences…");
        run.session.user().clickStatusItem();
    });
    run.at(2.5, [&] {
        before = textsOf(*window());
        previewed = delegate().prefsController().popupsPrefsController().previewBackgroundView().subviews().size();
        // What the Keyboard pane's field writes for Control-Space.
        run.session.defaults().setObject("SPShortcut.FnEquiv",
                                         platform::ShortcutRecord{49, platform::kEventFlagMaskControl}.value());
    });
    run.at(3, [&] { after = textsOf(*window()); });
    EXPECT_EQ(run.run(3.5), 0);
    EXPECT_TRUE(hasText(before, "To show the pop-up, press fn"));
    EXPECT_TRUE(hasText(after, "To show the pop-up, press \u2303Space or fn"));
    EXPECT_EQ(previewed, 5u + 1) << "the bundle's five buttons and the gloss";
}

// Without a short version in the bundle's information, the about box opened from the status menu
// shows an empty version, never "(null)".
TEST(WholeProgramWindows, TheAboutBoxWithoutAVersionShowsNone) {
    const platform::sim::SimBundleWithout bundle({}, {"CFBundleShortVersionString"});
    std::vector<std::string> texts;
    {
        ClickingRun run;
        run.at(2, [&] {
            run.session.answers().chooseMenuItem("About Stillpress");
            run.session.user().clickStatusItem();
        });
        run.at(2.5, [&] {
            if (QJAboutController* about = delegate().aboutController()) textsIn(*about->contents(), texts);
        });
        EXPECT_EQ(run.run(3), 0);
    }
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) EXPECT_EQ(text.find("null"), std::string::npos) << text;
}

}  // namespace
