#include "tests/support/TestDesktop.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

Image squareImage(double side) {
    Bitmap pixels(static_cast<int>(side), static_cast<int>(side));
    pixels.fill(Color::black());
    return Image::withBitmap(pixels);
}

class StatusBarTest : public ::testing::Test {
protected:
    StatusBarTest() {
        item = StatusBar::system().statusItemWithLength(21);
        item->setImage(squareImage(14));
    }
    // A point in global display coordinates (y down) at the item's centre, or beside it.
    Point centreOf(const StatusItem& i, double dx = 0) const {
        const Rect f = i.frame();
        return {f.midX() + dx, StatusBar::menuBarFrame().maxY() - f.midY()};
    }

    TestDesktop shell{DesktopSetup::shell()};
    Application app;
    std::shared_ptr<StatusItem> item;
    std::vector<std::string> seen;
};

TEST_F(StatusBarTest, ItemsLieInTheMenuBarFromTheRightEnd) {
    auto second = StatusBar::system().statusItemWithLength(StatusItem::kVariableLength);
    second->setImage(squareImage(10));
    const Rect bar = StatusBar::menuBarFrame();
    EXPECT_EQ(bar, Rect(0, 878, 1440, 22));
    EXPECT_EQ(item->frame(), Rect(1440 - StatusBar::kRightMargin - 21, 878, 21, 22));
    EXPECT_EQ(second->frame(), Rect(1440 - StatusBar::kRightMargin - 21 - 18, 878, 18, 22));
    EXPECT_EQ(StatusBar::system().itemAt(centreOf(*second)), second);
    StatusBar::system().removeStatusItem(*item);
    EXPECT_EQ(second->frame().maxX(), 1440 - StatusBar::kRightMargin);
    EXPECT_TRUE(item->frame().isEmpty());
}

// Each item's window lies where the item does and moves, telling its observers, when the items
// to its right change.
TEST_F(StatusBarTest, AnItemsWindowFollowsItsPlace) {
    auto second = StatusBar::system().statusItemWithLength(18);
    EXPECT_EQ(item->window().frame(), item->frame());
    EXPECT_EQ(second->window().frame(), second->frame());
    EXPECT_FALSE(second->window().isVisible());
    int moves = 0;
    Observation moved = NotificationCenter::defaultCenter().addObserver(Window::kDidMoveNotification, &second->window(),
                                                                        [&](const Notification&) { ++moves; });
    item->setLength(30);
    EXPECT_EQ(second->window().frame(), second->frame());
    StatusBar::system().removeStatusItem(*item);
    EXPECT_EQ(second->window().frame(), Rect(1440 - StatusBar::kRightMargin - 18, 878, 18, 22));
    EXPECT_EQ(moves, 2);
}

TEST_F(StatusBarTest, TrackingAreasReportEnteringAndLeaving) {
    item->addTrackingArea({Rect(0, 0, 21, 22), [&] { seen.push_back("entered"); }, [&] { seen.push_back("exited"); }});
    auto& user = shell.session.user();
    user.moveTo(centreOf(*item, -40));
    user.moveTo(centreOf(*item));
    user.moveTo(centreOf(*item, 3));
    user.moveTo({300, 400});
    user.moveTo(centreOf(*item));
    EXPECT_EQ(seen, (std::vector<std::string>{"entered", "exited", "entered"}));
    // Removing the areas with the pointer inside reports no exit (the kit's controller sends it).
    item->removeAllTrackingAreas();
    user.moveTo({300, 400});
    EXPECT_EQ(seen.size(), 3u);
}

// Every kind of click reaches the button's action with the event that made it, and the events
// go to this program, not to the frontmost application.
TEST_F(StatusBarTest, ClicksWithModifiersReachTheButtonsAction) {
    auto& workspace = shell.session.workspace();
    workspace.activate(workspace.launch("com.example.Editor", "Editor").pid());
    StatusBarButton& button = *item->button();
    button.sendActionOn(eventMaskBit(kEventLeftMouseDown) | eventMaskBit(kEventRightMouseDown));
    EventType type = 0;
    EventFlags flags = 0;
    int actions = 0;
    button.setAction([&](StatusBarButton&) {
        ++actions;
        type = app.currentEvent()->type();
        flags = app.currentEvent()->flags() & kEventFlagMaskModifiers;
    });
    const struct {
        const char* name;
        int64_t button;
        EventFlags modifiers;
        EventType type;
    } cases[] = {
        {"left", 0, 0, kEventLeftMouseDown},
        {"right", 1, 0, kEventRightMouseDown},
        {"control", 0, kEventFlagMaskControl, kEventLeftMouseDown},
        {"option", 0, kEventFlagMaskAlternate, kEventLeftMouseDown},
        {"control-option", 0, kEventFlagMaskControl | kEventFlagMaskAlternate, kEventLeftMouseDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions = 0;
        shell.session.user().clickStatusItem(0, c.button, c.modifiers);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(flags, c.modifiers);
    }
    // The editor had the keys of the modifiers; the presses on the item were the program's.
    for (const auto& event : shell.session.events().receivedBy(workspace.frontmostApplicationPid()))
        EXPECT_EQ(event->type(), kEventFlagsChanged);
}

TEST_F(StatusBarTest, AnItemMayRemoveItselfFromItsOwnAction) {
    item->setHighlightMode(true);
    item->addTrackingArea({Rect(0, 0, 21, 22), [&] { seen.push_back("entered"); }, [&] { seen.push_back("exited"); }});
    StatusItem* raw = item.get();
    item->button()->sendActionOn(eventMaskBit(kEventLeftMouseDown));
    item->button()->setAction([&](StatusBarButton&) {
        seen.push_back("action");
        StatusBar::system().removeStatusItem(*raw);
        item.reset();  // the last reference the program holds
    });
    shell.session.user().clickStatusItem();
    EXPECT_EQ(seen, (std::vector<std::string>{"entered", "action"}));
    EXPECT_TRUE(StatusBar::system().items().empty());
    shell.session.user().moveTo({300, 400});
    shell.session.user().click();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(StatusBarTest, OlderSystemsGiveACustomViewTheMouseDowns) {
    StatusBar::system().removeAllItems();
    shell.session.processInfo().setAppKitVersionNumber(1265);
    auto legacy = StatusBar::system().statusItemWithLength(21);
    ASSERT_EQ(legacy->button(), nullptr);
    struct View : StatusItemView {
        std::vector<std::string>* seen;
        void mouseDown(const Event& e) override {
            seen->push_back("down " + std::to_string(e.flags() & kEventFlagMaskModifiers));
        }
        void rightMouseDown(const Event&) override { seen->push_back("right down"); }
    };
    auto view = std::make_shared<View>();
    view->seen = &seen;
    legacy->setView(view);
    shell.session.user().clickStatusItem(0, 0, kEventFlagMaskAlternate);
    shell.session.user().clickStatusItem(0, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down " + std::to_string(kEventFlagMaskAlternate), "right down"}));
}

TEST_F(StatusBarTest, AMenuPopsUpUnderTheItemWhichStaysHighlightedMeanwhile) {
    Menu menu;
    menu.addItem(std::make_shared<MenuItem>("Quit"));
    struct Probe : MenuDelegate {
        StatusItem* item;
        bool highlighted = false;
        void menuWillOpen(Menu&) override { highlighted = item->isHighlighted(); }
    } probe;
    probe.item = item.get();
    menu.setDelegate(&probe);
    item->popUpMenu(menu);
    EXPECT_TRUE(probe.highlighted);
    EXPECT_FALSE(item->isHighlighted());
    EXPECT_EQ(menu.location(), (Point{item->frame().minX(), item->frame().minY()}));
}

TEST_F(StatusBarTest, ADisabledLookDimsTheImage) {
    auto alphaAtCentre = [&] {
        Bitmap pixels(21, 22);
        pixels.fill(Color::clear());
        Graphics g(pixels);
        item->draw(g);
        g.flush();
        return pixels.colorAt(10, 11).alpha;
    };
    EXPECT_NEAR(alphaAtCentre(), 1.0, 0.01);
    item->button()->setAppearsDisabled(true);
    EXPECT_NEAR(alphaAtCentre(), 0.5, 0.01);
}

}  // namespace
