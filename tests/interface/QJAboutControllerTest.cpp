// Also writes a picture of the about box:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/interface_tests --gtest_filter='QJAbout*'
#include "AppRun.h"

#include "app/engine/SPEngine.h"
#include "app/interface/QJAboutController.h"
#include "app/interface/QJDraggableImageView.h"
#include "app/interface/QJLinkView.h"
#include "app/interface/SPAboutWindow.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPApplicationMain.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/UiWorld.h"
#include "tests/support/SnapshotPicture.h"

#include "platform/events/EventTypes.h"
#include "platform/foundation/Binding.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;

namespace {

// The application's classes and the platform's, as the application main registers them, in a
// session with the application shell.
struct AboutWorld {
    platform::test::UiWorld world;
    AboutWorld() {
        SPRegisterApplicationClasses();
        platform::InterfaceLoader::registerPlatformClasses(platform::ClassRegistry::shared());
    }
    platform::sim::Session& session() { return world.session; }
};

// The box's subview of that class whose text (or title) is the given one; null without one.
template <class V>
V* subviewWithText(platform::View& contents, const std::string& text) {
    for (const auto& view : contents.subviews()) {
        auto* found = dynamic_cast<V*>(view.get());
        if (!found) continue;
        if constexpr (std::is_base_of_v<platform::TextField, V>) {
            if (found->stringValue() == text) return found;
        } else {
            if (found->title() == text) return found;
        }
    }
    return nullptr;
}

// The centre of a view on screen (y up).
Point centreOnScreen(platform::View& view) {
    const Rect r = view.convertRectToScreen(view.bounds());
    return {r.midX(), r.midY()};
}

// Where a picture of light ground holds anything darker: the bounding box of its ink.
std::optional<Rect> inkOf(const platform::Bitmap& picture) {
    int minX = picture.width(), maxX = -1, minY = picture.height(), maxY = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const platform::Color c = picture.colorAt(x, y);
            if (c.red + c.green + c.blue > 2.4) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX < 0) return std::nullopt;
    return Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// A folder of resources that is the bundle's with its information property list replaced.
std::filesystem::path resourcesWithInfo(const platform::test::ScratchFolder& scratch, const std::string& info) {
    const std::filesystem::path& folder = scratch.path();
    const std::filesystem::path resources = platform::Bundle::defaultResourcesPath();
    std::filesystem::copy(resources / "About.json", folder / "About.json");
    std::filesystem::copy(resources / "Images", folder / "Images", std::filesystem::copy_options::recursive);
    std::ofstream(folder / "Info.plist") << info;
    return folder;
}

struct QJAboutControllerTest : ::testing::Test {
    ~QJAboutControllerTest() override { platform::Bundle::setMainBundlePath(platform::Bundle::defaultResourcesPath()); }

    AboutWorld w;
    std::unique_ptr<QJAboutController> about = QJAboutController::make();
    platform::Window& box() { return *about->window(); }
};

}  // namespace

// The box shows the program's name, version, notice and the maker's address, centred a little
// above the middle of the screen, in front of the other windows and key; writes its picture.
TEST_F(QJAboutControllerTest, ShowsTheVersionTheNoticeAndTheSiteLink) {
    ASSERT_NE(about, nullptr);
    about->showWindow();
    platform::View& contents = *about->contents();
    EXPECT_NE(subviewWithText<platform::TextField>(contents, "Version 4.0"), nullptr);
    EXPECT_NE(subviewWithText<platform::TextField>(contents, "Copyright © Quillfern. All rights reserved."), nullptr);
    EXPECT_NE(subviewWithText<QJLinkView>(contents, "www.quillfern.example"), nullptr);
    const Rect frame = box().frame();
    EXPECT_EQ(frame.size, contents.frame().size);
    EXPECT_EQ(frame.midX(), 720);
    EXPECT_GT(frame.midY(), (900 - 22) / 2.0) << "above the middle";
    EXPECT_TRUE(box().isVisible());
    EXPECT_TRUE(box().isKeyWindow());
    EXPECT_GT(box().level(), platform::windowLevel(platform::WindowLevelKey::normal));

    // On the desktop's grey, with its shadow; every line of text is centred in the box, as its
    // reader sees it.
    w.session().windowServer().setPointerLocation(std::nullopt);
    box().display();
    for (const auto& view : contents.subviews()) {
        auto* line = dynamic_cast<platform::TextField*>(view.get());
        if (!line) continue;
        SCOPED_TRACE(line->stringValue());
        const Rect onScreen = line->convertRectToScreen(line->bounds());
        const std::optional<Rect> ink = inkOf(w.session().windowServer().composite(onScreen));
        ASSERT_TRUE(ink);
        EXPECT_NEAR(onScreen.minX() + ink->midX(), frame.midX(), 1);
    }
    SPWriteSnapshotPicture(w.session().windowServer(), frame.insetBy(-30, -30), "about-box");
}

// Each way out closes the box: its Close button, Escape, Command-W; other keys leave it.
TEST_F(QJAboutControllerTest, ClosesByItsButtonEscapeAndCommandW) {
    platform::sim::SimUser& user = w.session().user();
    struct Way {
        const char* what;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"the Close button",
         [&] {
             platform::Button* close = subviewWithText<platform::Button>(*about->contents(), "Close");
             ASSERT_NE(close, nullptr);
             w.world.clickAt(centreOnScreen(*close));
         }},
        {"Escape", [&] { user.typeKey(platform::kKeyCodeEscape); }},
        {"Command-W",
         [&] {
             user.holdModifier(platform::kEventFlagMaskCommand);
             user.typeKey(SPAboutWindow::kKeyCodeW);
             user.releaseModifier(platform::kEventFlagMaskCommand);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        about->showWindow();
        ASSERT_TRUE(box().isVisible());
        user.typeKey(SPAboutWindow::kKeyCodeW);
        platform::sim::SimUser::settle();
        EXPECT_TRUE(box().isVisible()) << "W alone";
        way.close();
        platform::sim::SimUser::settle();
        EXPECT_FALSE(box().isVisible());
    }
}

// The box moves when dragged by its background or its image; a click on its link opens the
// program's site.
TEST_F(QJAboutControllerTest, MovesByItsBackgroundAndImageAndItsLinkOpensTheSite) {
    about->showWindow();
    platform::View& contents = *about->contents();
    const auto dragFrom = [&](Point at) {
        const Point before = box().frame().origin;
        w.world.moveTo(at);
        w.world.press();
        w.world.moveTo({at.x + 40, at.y - 25});
        w.world.release();
        return Point{box().frame().minX() - before.x, box().frame().minY() - before.y};
    };
    const Rect frame = box().frame();
    EXPECT_EQ(dragFrom({frame.minX() + 12, frame.maxY() - 12}), (Point{40, -25})) << "the background";
    platform::View* icon = nullptr;
    for (const auto& view : contents.subviews())
        if (dynamic_cast<QJDraggableImageView*>(view.get())) icon = view.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(dragFrom(centreOnScreen(*icon)), (Point{40, -25})) << "the image";

    QJLinkView* link = subviewWithText<QJLinkView>(contents, "www.quillfern.example");
    ASSERT_NE(link, nullptr);
    w.world.clickAt(centreOnScreen(*link));
    const auto opened = w.session().workspace().openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, "https://www.quillfern.example/link/stillpress/site");
    link->setTag(1);
    w.world.clickAt(centreOnScreen(*link));
    EXPECT_EQ(w.session().workspace().openedURLs().size(), 1u) << "another tag opens nothing";
}

// Without a short version in the information property list the box shows none (not "(null)").
TEST(QJAboutControllerWithoutVersion, ShowsAnEmptyVersion) {
    AboutWorld w;
    const platform::test::ScratchFolder scratch;
    platform::Bundle::setMainBundlePath(resourcesWithInfo(scratch, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.quillfern.Stillpress</string></dict></plist>)"));
    EXPECT_EQ(QJAboutController::versionStatement(), "");
    EXPECT_EQ(QJAboutController::copyrightStatement(), "");
    std::unique_ptr<QJAboutController> about = QJAboutController::make();
    platform::Bundle::setMainBundlePath(platform::Bundle::defaultResourcesPath());
    ASSERT_NE(about, nullptr);
    for (const auto& view : about->contents()->subviews()) {
        if (auto* field = dynamic_cast<platform::TextField*>(view.get())) {
            EXPECT_EQ(field->stringValue().find("null"), std::string::npos) << field->stringValue();
        }
    }
}

// In the whole program: the status menu's About item opens the box; opening the preferences
// closes it; a box whose file could not be loaded is made at the next asking.
TEST(AboutBox, OpensFromTheStatusMenuAndClosesWhenThePreferencesOpen) {
    stillpress::test::AppRun app;
    const auto delegate = [] { return dynamic_cast<SPAppDelegate*>(platform::Application::shared()->delegate()); };
    const auto choose = [&](double at, const char* title) {
        app.at(at, [&app, title = std::string(title)] {
            app.session.answers().chooseMenuItem(title);
            app.session.user().clickStatusItem();
        });
    };
    std::vector<std::string> seen;
    const auto look = [&](double at, const char* what) {
        app.at(at, [&, what] {
            QJAboutController* about = delegate()->aboutController();
            seen.push_back(std::string(what) + ": " +
                           (!about                         ? "none"
                            : about->window()->isVisible() ? "shown"
                                                           : "closed"));
        });
    };
    const platform::test::ScratchFolder scratch;
    const std::filesystem::path& empty = scratch.path();
    app.at(1, [&] {
        platform::Bundle::setMainBundlePath(empty);
        delegate()->showAbout();
        platform::Bundle::setMainBundlePath(platform::Bundle::defaultResourcesPath());
    });
    look(1.5, "without its file");
    choose(2, "About Stillpress");
    look(2.5, "from the menu");
    choose(3, "Preferences…");
    look(3.5, "the preferences open");
    app.run(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"without its file: none", "from the menu: shown",
                                              "the preferences open: closed"}));
}

// The box offers the engine to its interface file: a binding to "owner.engine.<key>" reads the
// engine's value and follows its changes.
TEST(AboutBox, OffersTheEngineToItsBindings) {
    stillpress::test::AppRun app(stillpress::test::AppRun::Engine::real);
    std::vector<platform::Value> seen;
    std::shared_ptr<platform::Binding> count;
    QJAboutController* about = nullptr;
    app.at(1, [&] {
        auto* delegate = dynamic_cast<SPAppDelegate*>(platform::Application::shared()->delegate());
        delegate->showAbout();
        about = delegate->aboutController();
        count = platform::Binding::toObject(*about, "engine.stillpressCount");
        seen.push_back(count->value());
        count->connect([&](const platform::Value& value) { seen.push_back(value); });
        SPEngine::sharedInstance().incrementStillpressCount();  // counted a moment later
    });
    app.at(1.5, [&] {
        seen.push_back(about->property("engine.stillpressOn"));
        seen.push_back(about->property("engine.noSuchKey"));
        count.reset();
    });
    app.run(2);
    EXPECT_EQ(seen, (std::vector<platform::Value>{int64_t{0}, int64_t{1}, false, platform::Value()}));
}
