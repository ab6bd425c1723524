#include "AppRun.h"
#include "tests/support/RowName.h"

#include "app/interface/SPStatusItemLook.h"

#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

using namespace platform;
using stillpress::test::AppRun;

namespace {

// A point on the status item (global display coordinates), or beside it.
Point onTheItem(double dx = 0) {
    const Rect frame = AppRun::statusItem().statusItem()->frame();
    return {frame.midX() + dx, StatusBar::menuBarFrame().maxY() - frame.midY()};
}

TEST(StatusItem, TheEnabledStateDimsTheIcon) {
    AppRun app;
    std::vector<bool> dimmed;
    auto look = [&] { dimmed.push_back(AppRun::statusItem().statusItem()->button()->appearsDisabled()); };
    app.at(1, [&] {
        look();
        AppRun::statusItem().setEnabled(true);
        look();
        AppRun::statusItem().setEnabled(false);
        look();
    });
    app.run(2);
    EXPECT_EQ(dimmed, (std::vector<bool>{true, false, true}));
}

class StatusItemHover : public ::testing::TestWithParam<bool> {};

// Resting on the icon is an activation area only with the hover setting; leaving ends it.
TEST_P(StatusItemHover, HoveringMakesAnActivationAreaWithTheHoverSetting) {
    const bool hover = GetParam();
    AppRun app;
    app.session.defaults().setBool("StatusItemHover", hover);
    std::vector<bool> inArea;
    app.at(1, [&] { app.session.user().moveTo(onTheItem()); });
    app.at(1.5, [&] { inArea.push_back(app.engine.mouseInActivationArea); });
    app.at(2, [&] {
        app.engine.mouseInActivationArea = true;  // set by another area meanwhile
        app.session.user().moveTo({300, 400});
    });
    app.at(2.5, [&] { inArea.push_back(app.engine.mouseInActivationArea); });
    app.run(3);
    EXPECT_EQ(inArea, (std::vector<bool>{hover, false}));
}
INSTANTIATE_TEST_SUITE_P(, StatusItemHover, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& row) {
    return std::string(row.param ? "WithTheHoverSetting" : "WithoutIt");
});

struct IconClick {
    const char* name;
    int64_t button;
    EventFlags modifiers;
    size_t menus;
    bool hides;
};
const IconClick kIconClicks[] = {
    {"left", 0, 0, 1, false},
    {"right", 1, 0, 1, false},
    {"control", 0, kEventFlagMaskControl, 1, false},
    {"option", 0, kEventFlagMaskAlternate, 0, true},
    {"control-option", 0, kEventFlagMaskControl | kEventFlagMaskAlternate, 0, true},
};

class StatusItemClick : public ::testing::TestWithParam<IconClick> {};

// Every kind of click on the icon ends the pending hover; option-click also hides the icon and
// explains how to get it back.
TEST_P(StatusItemClick, EveryKindOfClickCancelsAPendingHover) {
    const IconClick& c = GetParam();
    AppRun app;
    bool inAreaAfter = true;
    bool hiddenAfter = false;
    app.session.answers().pressAlertButton("Restore Now", 1.0);
    app.at(1, [&] { app.session.user().clickStatusItem(0, c.button, c.modifiers); });
    app.at(1.5, [&] {
        inAreaAfter = app.engine.mouseInActivationArea;
        hiddenAfter = !AppRun::statusItem().iconVisible();
    });
    app.run(3);
    EXPECT_FALSE(inAreaAfter);
    EXPECT_EQ(app.session.answers().shownMenus().size(), c.menus);
    if (c.hides) {
        ASSERT_EQ(app.session.answers().shownAlerts().size(), 1u);
        const auto& alert = app.session.answers().shownAlerts()[0];
        EXPECT_EQ(alert.message, "Icon Hidden");
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"OK", "Restore Now"}));
        EXPECT_EQ(alert.informative,
                  "To restore Stillpress to the menu bar, click its icon in Launchpad or the Dock, or "
                  "double-click it in Finder.");
        EXPECT_TRUE(hiddenAfter);  // while the alert shows
        EXPECT_TRUE(AppRun::statusItem().iconVisible());
        EXPECT_NE(AppRun::statusItem().statusItem(), nullptr);
    } else {
        EXPECT_FALSE(hiddenAfter);
        EXPECT_TRUE(app.session.answers().shownAlerts().empty());
    }
}
INSTANTIATE_TEST_SUITE_P(, StatusItemClick, ::testing::ValuesIn(kIconClicks), rowsNamedBy(&IconClick::name));

// "OK" leaves the icon hidden until the application is opened again.
TEST(StatusItem, AHiddenIconComesBackWhenTheApplicationIsOpenedAgain) {
    AppRun app;
    bool itemAfterOK = true;
    app.session.answers().pressAlertButton("OK");
    app.at(1, [&] { app.session.user().clickStatusItem(0, 0, kEventFlagMaskAlternate); });
    app.at(1.5, [&] { itemAfterOK = AppRun::statusItem().statusItem() != nullptr; });
    app.at(5, [&] { platform::Application::shared()->reopen(); });
    app.run(6);
    EXPECT_FALSE(itemAfterOK);
    EXPECT_TRUE(AppRun::statusItem().iconVisible());
    EXPECT_EQ(app.session.answers().shownMenus().size(), 1u);  // the reopen opened the menu
}

// The menu opens only once the application is ready and while the engine is not held; a click
// while held draws the eye to the guide.
TEST(StatusItem, TheMenuOpensOnlyWhenReadyAndNotHeld) {
    AppRun app;
    std::vector<size_t> menus;
    auto clickAndCount = [&](double at) {
        app.at(at, [&] { app.session.user().clickStatusItem(); });
        app.at(at + 0.5, [&] { menus.push_back(app.session.answers().shownMenus().size()); });
    };
    clickAndCount(0.1);  // before ready
    app.at(1.5, [&] { app.engine.setHeld(true); });
    clickAndCount(2);
    app.at(3, [&] { app.engine.setHeld(false); });
    clickAndCount(4);
    app.run(5);
    EXPECT_EQ(menus, (std::vector<size_t>{0, 0, 1}));
    EXPECT_EQ(app.session.answers().shownMenus()[0].items,
              (std::vector<std::string>{"Turn On Stillpress", "-", "Preferences…", "About Stillpress", "-",
                                        "Stillpress User Guide", "Online Help", "Video Tutorial", "Send Feedback…", "-",
                                        "Quit Stillpress"}));
    EXPECT_GE(AppRun::timeOf("welcome: attention"), 2);
}

}  // namespace

namespace {

// The look's glow colour is the platform's purple, though the kit asks nothing of it.
TEST(StatusItem, TheGlowIsPurple) {
    const Color glow = SPStatusItemLook::statusItemGlowColor();
    EXPECT_EQ(glow.red, 0.5);
    EXPECT_EQ(glow.green, 0);
    EXPECT_EQ(glow.blue, 0.5);
    EXPECT_EQ(glow.alpha, 1);
}

}  // namespace
