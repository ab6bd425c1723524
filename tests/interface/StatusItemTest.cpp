#include "AppRun.h"
#include "tests/support/RowName.h"

#include "tests/support/SnapshotPicture.h"

#include "app/interface/SPStatusItemLook.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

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

// The icon in the menu bar as the user sees it, on a screen of one and of two pixels a point: line
// art of the pointer in its countdown ring, three points clear of the bar's top and bottom, with
// no solid patch (the old art filled half an arrow, which read as cut off at the top), drawn at
// two times from art of its own. Writes both pictures of the bar's end.
TEST(StatusItem, TheIconIsLineArtWithTheMarginsOfAMenuBarIcon) {
    AppRun app;
    std::vector<Bitmap> pictures;
    app.at(1, [&] {
        auto& server = app.session.windowServer();
        server.setPointerLocation(std::nullopt);
        AppRun::statusItem().setEnabled(true);  // as while clicking is on
        const Rect bar = StatusBar::menuBarFrame();
        const Rect item = AppRun::statusItem().statusItem()->frame();
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(scale);
            const Bitmap picture = server.composite(item, scale);
            // Ink: what is darker than the bar itself (its white, and its line along the bottom).
            const Bitmap plainBar = server.composite(Rect(item.minX() - 40, item.minY(), 1, item.height()), scale);
            int top = picture.height(), bottom = -1;
            auto darkness = [&](int x, int y) {
                const Color c = picture.colorAt(x, y), b = plainBar.colorAt(0, y);
                return (b.red + b.green + b.blue - (c.red + c.green + c.blue)) / 3;
            };
            double darkest = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    darkest = std::max(darkest, darkness(x, y));
                    if (darkness(x, y) > 0.15) top = std::min(top, y), bottom = std::max(bottom, y);
                }
            ASSERT_GE(bottom, 0) << "an icon";
            EXPECT_GE(top, 3 * scale - 1) << "clear of the bar's top";
            EXPECT_LE(bottom, int(bar.height()) * scale - 3 * scale) << "clear of the bar's bottom";
            // No square of three points all dark: the art is lines.
            const int side = 3 * scale;
            for (int y = 0; y + side <= picture.height(); ++y)
                for (int x = 0; x + side <= picture.width(); ++x) {
                    bool solid = true;
                    for (int dy = 0; dy < side && solid; ++dy)
                        for (int dx = 0; dx < side && solid; ++dx) solid = darkness(x + dx, y + dy) > 0.7 * darkest;
                    ASSERT_FALSE(solid) << "a solid patch at " << x << ", " << y;
                }
            pictures.push_back(server.composite(Rect(item.maxX() - 120, bar.minY(), 140, bar.height()), scale));
        }
    });
    app.run(2);
    const std::optional<Image> art = Image::named("SPIconStatus");
    ASSERT_TRUE(art);
    EXPECT_NE(art->bestRepresentation(28, 38), art->bestRepresentation(14, 19)) << "art of its own at two times";

    // The bar's end at one time (its pixels doubled) above the same at two times.
    ASSERT_EQ(pictures.size(), 2u);
    Bitmap sheet(pictures[1].width(), pictures[1].height() * 2);
    {
        Graphics g(sheet);
        g.setImageInterpolation(ImageInterpolation::none);
        g.drawBitmap(pictures[0], Rect(0, pictures[1].height(), pictures[1].width(), pictures[1].height()));
        g.drawBitmap(pictures[1], Rect(0, 0, pictures[1].width(), pictures[1].height()));
    }
    SPWritePicture(sheet, "status-item");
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
