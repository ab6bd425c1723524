#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using namespace platform;

namespace {

std::shared_ptr<View> filledView(Rect frame, Color color, bool flipped = false) {
    auto view = std::make_shared<View>(frame);
    view->setFlipped(flipped);
    view->setDrawCallback([color](View& v, Graphics& g, const Rect&) {
        g.setFillColor(color);
        g.fillRect(v.bounds());
    });
    return view;
}

// The colour of a window surface at a point of window space (y up).
Color surfaceColorAt(const Window& w, Point p) {
    return w.surface().colorAt(int(p.x), w.surface().height() - 1 - int(p.y));
}

Color pictureColorAt(const Bitmap& picture, const Rect& area, Point screenPoint) {
    return picture.colorAt(int(screenPoint.x - area.minX()), int(area.maxY() - 1 - (screenPoint.y)));
}

constexpr Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};

}  // namespace

// Conversions go through the superview chain, each step honouring both views' flipping.
TEST(View, ConvertsPointsThroughTheSuperviewChain) {
    TestDesktop desktop;
    Window window(Rect(100, 200, 400, 300));
    auto content = std::make_shared<View>();
    window.setContentView(content);
    struct Case {
        bool middleFlipped, leafFlipped;
        Point inLeaf, inWindow;
    };
    // Middle (10, 20, 200, 100) in the content view; leaf (5, 6, 50, 40) in the middle.
    const Case cases[] = {
        {false, false, {1, 2}, {16, 28}},
        {false, true, {1, 2}, {16, 20 + 6 + 40 - 2}},
        {true, false, {1, 2}, {16, 20 + 100 - (6 + 40 - 2)}},
        {true, true, {1, 2}, {16, 20 + 100 - 6 - 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.middleFlipped << c.leafFlipped);
        auto middle = std::make_shared<View>(Rect(10, 20, 200, 100));
        middle->setFlipped(c.middleFlipped);
        auto leaf = std::make_shared<View>(Rect(5, 6, 50, 40));
        leaf->setFlipped(c.leafFlipped);
        content->addSubview(middle);
        middle->addSubview(leaf);
        EXPECT_EQ(leaf->convertPointToView(c.inLeaf, nullptr), c.inWindow);
        EXPECT_EQ(leaf->convertPointFromView(c.inWindow, nullptr), c.inLeaf);
        EXPECT_EQ(leaf->convertPointToView(c.inLeaf, content.get()), c.inWindow);
        EXPECT_EQ(leaf->convertPointToScreen(c.inLeaf), (Point{c.inWindow.x + 100, c.inWindow.y + 200}));
        Rect r = leaf->convertRectToView(Rect(0, 0, 10, 4), middle.get());
        EXPECT_EQ(r.size, (Size{10, 4}));
        EXPECT_EQ(content->hitTest(c.inWindow), leaf.get());
        middle->removeFromSuperview();
    }
}

TEST(View, SubviewsDrawOverTheirSuperviewClippedAndUprightWhenFlipped) {
    TestDesktop desktop;
    Window window(Rect(0, 0, 100, 100));
    auto content = filledView({}, red);
    window.setContentView(content);
    // A flipped view at the top; its own child at its flipped origin lands at its top left.
    auto top = filledView(Rect(0, 50, 100, 50), blue, true);
    top->addSubview(filledView(Rect(0, 0, 10, 10), green));
    // A child poking out of its parent is clipped to it.
    top->addSubview(filledView(Rect(90, 45, 40, 40), green));
    content->addSubview(top);
    window.display();
    EXPECT_EQ(surfaceColorAt(window, {20, 20}), red);
    EXPECT_EQ(surfaceColorAt(window, {20, 60}), blue);
    EXPECT_EQ(surfaceColorAt(window, {5, 95}), green);
    EXPECT_EQ(surfaceColorAt(window, {95, 2}), red);
    EXPECT_EQ(surfaceColorAt(window, {95, 52}), green);
}

TEST(View, MarkedViewsAreDrawnAtTheEndOfTheRunLoopPass) {
    TestDesktop desktop;
    Window window(Rect(0, 0, 20, 20));
    Color color = red;
    auto content = std::make_shared<View>();
    int draws = 0;
    content->setDrawCallback([&](View& v, Graphics& g, const Rect&) {
        ++draws;
        g.setFillColor(color);
        g.fillRect(v.bounds());
    });
    window.setContentView(content);
    window.orderFront();
    RunLoop::main().runFor(0.01);
    EXPECT_EQ(surfaceColorAt(window, {5, 5}), red);
    color = blue;
    content->setNeedsDisplay();
    content->setNeedsDisplay();
    EXPECT_EQ(surfaceColorAt(window, {5, 5}), red);
    RunLoop::main().runFor(0.01);
    EXPECT_EQ(surfaceColorAt(window, {5, 5}), blue);
    EXPECT_EQ(draws, 2);
    window.displayIfNeeded();
    EXPECT_EQ(draws, 2);
}

TEST(WindowServer, ListsWindowsByLevelThenOrderAndFindsTheOneUnderAPoint) {
    TestDesktop desktop;
    auto& server = desktop.server();
    Window normal(Rect(0, 0, 100, 100)), later(Rect(50, 50, 100, 100));
    Window overlay(Rect(60, 60, 10, 10)), floating(Rect(0, 0, 20, 20)), hidden(Rect(0, 0, 500, 500));
    overlay.setLevel(WindowLevelKey::screenSaver);
    overlay.setIgnoresMouseEvents(true);
    floating.setLevel(WindowLevelKey::floating);
    for (Window* w : {&floating, &overlay, &normal, &later, &hidden}) w->orderFront();
    hidden.orderOut();

    std::vector<int> numbers;
    for (const WindowInfo& info : server.windowList()) numbers.push_back(info.number);
    EXPECT_EQ(numbers, (std::vector<int>{overlay.windowNumber(), floating.windowNumber(), later.windowNumber(),
                                         normal.windowNumber()}));
    struct Case {
        Point point;
        int number;
    };
    const Case cases[] = {
        {{65, 65}, later.windowNumber()},  // the click-through overlay is skipped
        {{10, 10}, floating.windowNumber()}, {{30, 30}, normal.windowNumber()},
        {{149, 149}, later.windowNumber()},  {{150, 150}, 0},  // far edges are outside
    };
    for (const Case& c : cases) {
        auto found = server.windowAtPoint(c.point);
        EXPECT_EQ(found ? found->number : 0, c.number) << c.point.x << "," << c.point.y;
    }
    normal.orderFront();
    EXPECT_EQ(server.windowAtPoint({60, 60})->number, normal.windowNumber());
    normal.setFrameOrigin({500, 500});
    EXPECT_EQ(server.windowAtPoint({60, 60})->number, later.windowNumber());

    normal.makeKeyWindow();
    EXPECT_TRUE(normal.isKeyWindow());
    {
        Window gone(Rect(0, 0, 1, 1));
        gone.orderFront();
        gone.makeKeyWindow();
    }
    EXPECT_EQ(server.keyWindow(), nullptr);
    EXPECT_EQ(server.windowList().size(), 4u);
}

// The main thread moves and resizes a window without the list's lock while another thread lists
// and hit-tests: every frame the other sees is one the window had, never a mix of two.
TEST(WindowServer, AnotherThreadSeesAMovingWindowsFramesWhole) {
    TestDesktop desktop;
    auto& server = desktop.server();
    const auto frameFor = [](int n) {
        const double side = 10 + n % 50;
        return Rect(n % 1000, n % 1000, side, side);
    };
    const auto isOneOfThem = [](const Rect& f) {
        return f.origin.x == f.origin.y && f.size.width == f.size.height &&
               f.size.width == 10 + static_cast<int>(f.origin.x) % 50;
    };
    Window moving(frameFor(0));
    moving.orderFront();
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, seen{0};
    std::thread reader([&] {
        while (!done.load()) {
            for (const WindowInfo& info : server.windowList()) {
                if (info.number != moving.windowNumber()) continue;
                ++seen;
                if (!isOneOfThem(info.frame)) ++torn;
            }
            if (auto found = server.windowAtPoint({5, 5}); found && !isOneOfThem(found->frame)) ++torn;
        }
    });
    for (int n = 1; n <= 20000; ++n) {
        moving.setFrame(frameFor(n));
        if (n % 1000 == 0) moving.setTitle("moved " + std::to_string(n));  // through the lock
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0) << "of " << seen.load() << " frames seen";
    EXPECT_GT(seen.load(), 0);
    const std::vector<WindowInfo> list = server.windowList();
    const auto last = std::find_if(list.begin(), list.end(),
                                   [&](const WindowInfo& info) { return info.number == moving.windowNumber(); });
    ASSERT_NE(last, list.end());
    EXPECT_EQ(last->frame, frameFor(20000));
    EXPECT_EQ(last->title, "moved 20000");
}

TEST(WindowServer, CompositesWindowsWithAlphaTheMenuBarAndThePointer) {
    TestDesktop desktop({.screens = {Rect(0, 0, 400, 300), Rect(400, 0, 200, 150)}});
    auto& server = desktop.server();
    Window back(Rect(10, 10, 100, 100)), front(Rect(60, 10, 100, 100));
    back.setBackgroundColor(red);
    front.setBackgroundColor(blue);
    front.setHasShadow(false);
    back.setHasShadow(false);
    front.setOpaque(false);
    front.setAlphaValue(0.5);
    back.orderFront();
    front.orderFront();
    Window onSecond(Rect(450, 20, 50, 50));
    onSecond.setBackgroundColor(green);
    onSecond.orderFront();

    const Rect all(0, 0, 600, 300);
    Bitmap picture = server.composite(all);
    EXPECT_EQ(picture.width(), 600);
    EXPECT_EQ(picture.height(), 300);
    EXPECT_EQ(pictureColorAt(picture, all, {30, 50}), red);
    Color mixed = pictureColorAt(picture, all, {80, 50});
    EXPECT_NEAR(mixed.red, 0.5, 0.01);
    EXPECT_NEAR(mixed.blue, 0.5, 0.01);
    EXPECT_EQ(pictureColorAt(picture, all, {470, 40}), green);
    // The menu bar is light and only on the first screen.
    EXPECT_GT(pictureColorAt(picture, all, {200, 290}).green, 0.9);
    EXPECT_LT(pictureColorAt(picture, all, {500, 140}).green, 0.9);

    server.setPointerLocation(Point{30, 50});
    Bitmap withPointer = server.composite(all);
    EXPECT_LT(pictureColorAt(withPointer, all, {33, 44}).red, 0.2);  // the arrow's black body

    const platform::test::ScratchFolder scratch;
    const auto path = scratch / "window.png";
    ASSERT_TRUE(server.snapshot(path.string()));
    auto read = Bitmap::readPNG(path.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 600);
    EXPECT_EQ(read->height(), 300);
}

TEST(WindowServer, SimulatedApplicationWindowsShowTheirTitleAndBoxes) {
    TestDesktop desktop;
    auto& server = desktop.server();
    auto& w = server.openWindow(300, "Editor", Rect(100, 100, 300, 200), {{"OK", Rect(20, 40, 80, 30)}});
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(server.windowAtPoint({150, 150})->ownerPid, 300);
    EXPECT_EQ(server.windowAtPoint({150, 150})->title, "Editor");
    w.display();
    // The box (light blue) sits 40 points below the window's top.
    Color box = surfaceColorAt(w, {25, 200 - 45});
    EXPECT_GT(box.blue, box.red + 0.05);
    EXPECT_EQ(server.applicationWindows(300).size(), 1u);
    server.closeWindows(300);
    EXPECT_FALSE(server.windowAtPoint({150, 150}));
}
