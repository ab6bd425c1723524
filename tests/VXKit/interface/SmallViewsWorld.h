#pragma once

#include "tests/platform/UiWorld.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

#include <memory>

// A window at (100, 100, 300, 200) on a 1440 × 900 screen with the application shell running,
// for views that the user points at and presses.
struct SmallViewsWorld {
    platform::test::UiWorld world;
    platform::Window window{platform::Rect(100, 100, 300, 200)};

    SmallViewsWorld() {
        window.setContentView(std::make_shared<platform::View>());
        window.orderFront();
    }

    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> view) {
        window.contentView()->addSubview(view);
        return view;
    }
    // The screen's colour at a point of the window.
    platform::Color colorAt(platform::Point inWindow) {
        window.display();
        const platform::Rect frame = window.frame();
        const platform::Point at{frame.minX() + inWindow.x, frame.minY() + inWindow.y};
        return world.session.windowServer().composite(platform::Rect(at, platform::Size{1, 1})).colorAt(0, 0);
    }
    void moveTo(platform::Point inWindow) {
        world.moveTo({window.frame().minX() + inWindow.x, window.frame().minY() + inWindow.y});
    }
    static void runFor(double seconds) { platform::RunLoop::main().runFor(seconds); }

    // An opaque square of the colour, side points wide, with a transparent margin of a quarter.
    static platform::Image square(platform::Color color, int side = 20) {
        platform::Bitmap pixels(side, side);
        {
            platform::Graphics g(pixels);
            g.setFillColor(color);
            g.fillRect(platform::Rect(side / 4.0, side / 4.0, side / 2.0, side / 2.0));
        }
        return platform::Image::withBitmap(std::move(pixels));
    }
};
