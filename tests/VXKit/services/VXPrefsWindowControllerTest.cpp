#include "VXKit/services/VXPrefsWindowController.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/platform/UiWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using platform::Rect;
using platform::Size;
using platform::View;

// A pane whose content says how wide it needs to be.
class FittingView : public View {
public:
    FittingView(Rect frame, double fittingWidth) : View(frame), fittingWidth_(fittingWidth) {}
    std::optional<Size> fittingSize() const override { return Size{fittingWidth_, 10}; }

private:
    double fittingWidth_;
};

// Three panes: "general" (300 × 200), "advanced" (frame 250 × 120, but it needs 420) and
// "secret" (frame 500 wide, needing 0), which the toolbar does not show.
class ThreePanes : public VXPrefsWindowController {
public:
    std::shared_ptr<View> general = std::make_shared<View>(Rect(0, 0, 300, 200));
    std::shared_ptr<View> advanced = std::make_shared<FittingView>(Rect(0, 0, 250, 120), 420);
    std::shared_ptr<View> secret = std::make_shared<FittingView>(Rect(0, 0, 500, 80), 0);

    std::string prefsWindowTitle() const override { return "Preferences"; }
    std::map<std::string, PaneDefinition> prefsPanelsDefinition() const override {
        return {{"general", {general, "General", "NSPreferencesGeneral"}},
                {"advanced", {advanced, "Advanced", "NSAdvanced"}},
                {"secret", {secret, "Secret", ""}}};
    }
    std::vector<std::string> prefsToolbarDefinition() const override { return {"general", "advanced"}; }
};

class TwoPanes : public ThreePanes {
public:
    std::map<std::string, PaneDefinition> prefsPanelsDefinition() const override {
        auto panes = ThreePanes::prefsPanelsDefinition();
        panes.erase("secret");
        return panes;
    }
};

class FixedWidth : public ThreePanes {
public:
    double prefsWindowWidth() const override { return 640; }
};

class VXPrefsWindowControllerTest : public ::testing::Test {
protected:
    platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    std::optional<std::string> lastUsed() { return defaults().stringForKey("VXPrefsLastUsedPanel"); }
    std::string shownPane(const VXPrefsWindowController& c) {
        return c.tabView()->selectedTabViewItem() ? c.tabView()->selectedTabViewItem()->identifier() : "";
    }
    // Clicks the middle of the toolbar item, in screen coordinates.
    void clickItem(const VXPrefsWindowController& c, const std::string& identifier) {
        const auto& button = c.toolbar()->itemWithIdentifier(identifier)->view();
        Rect onScreen = button->convertRectToScreen(button->bounds());
        world.clickAt({onScreen.midX(), onScreen.midY()});
    }

    platform::test::UiWorld world;
};

TEST_F(VXPrefsWindowControllerTest, OpensOnTheFirstToolbarPaneWhenTheLastOneIsNotInTheToolbar) {
    defaults().setObject("VXPrefsLastUsedPanel", platform::Value("secret"));
    auto prefs = VXPrefsWindowController::make<ThreePanes>();
    EXPECT_EQ(shownPane(*prefs), "general");
    EXPECT_EQ(prefs->toolbar()->selectedItemIdentifier(), "general");
    EXPECT_EQ(prefs->largestWidth(), 500) << "a fitting width of 0 counts the frame's";
    EXPECT_EQ(VXPrefsWindowController::make<TwoPanes>()->largestWidth(), 420)
        << "a fitting width counts over the frame's";
    EXPECT_EQ(prefs->panel()->frame().size, (Size{500, platform::Toolbar::kHeight + 200}));
    EXPECT_EQ(prefs->panel()->title(), "Preferences");
    EXPECT_TRUE(prefs->panel()->isFloatingPanel());
    EXPECT_EQ(lastUsed(), "secret") << "opening chooses nothing";

    // The items stand in toolbar order, tagged with their tab index.
    ASSERT_EQ(prefs->toolbar()->items().size(), 2u);
    EXPECT_EQ(prefs->toolbar()->items()[0]->label(), "General");
    EXPECT_EQ(prefs->toolbar()->items()[1]->tag(), 0) << "\"advanced\" comes first among the tabs";
}

TEST_F(VXPrefsWindowControllerTest, ChoosingAPaneKeepsTheTopEdgeAndComesBackNextTime) {
    auto prefs = VXPrefsWindowController::make<ThreePanes>();
    prefs->showWindow();
    ASSERT_TRUE(prefs->panel()->isVisible());
    const Rect opened = prefs->panel()->frame();

    clickItem(*prefs, "advanced");
    EXPECT_EQ(shownPane(*prefs), "advanced");
    EXPECT_EQ(prefs->toolbar()->selectedItemIdentifier(), "advanced");
    const Rect switched = prefs->panel()->frame();
    EXPECT_EQ(switched.maxY(), opened.maxY());
    EXPECT_EQ(switched.size, (Size{500, platform::Toolbar::kHeight + 120}));
    EXPECT_EQ(prefs->advanced->frame().size, (Size{500, 120})) << "the pane fills the space below the toolbar";
    EXPECT_EQ(lastUsed(), "advanced");

    auto again = VXPrefsWindowController::make<FixedWidth>();
    EXPECT_EQ(shownPane(*again), "advanced");
    EXPECT_EQ(again->panel()->frame().width(), 640);
}

TEST_F(VXPrefsWindowControllerTest, ANewHeightForAPaneNotShownWaitsUntilItIsSelected) {
    auto prefs = VXPrefsWindowController::make<ThreePanes>();
    const double withToolbar = platform::Toolbar::kHeight;
    prefs->setHeight(300, *prefs->advanced);
    EXPECT_EQ(prefs->panel()->frame().height(), withToolbar + 200);
    EXPECT_EQ(prefs->panels().at("advanced").viewHeight, 300);

    prefs->selectPane("advanced");
    EXPECT_EQ(prefs->panel()->frame().height(), withToolbar + 300);
    prefs->setHeight(150, *prefs->advanced);
    EXPECT_EQ(prefs->panel()->frame().height(), withToolbar + 150) << "the pane shown resizes at once";

    prefs->frameView()->setToolbarVisible(false);
    prefs->updateHeightForIdentifier("advanced");
    EXPECT_EQ(prefs->panel()->frame().height(), 150) << "without a toolbar the content is the pane";
}

}  // namespace
