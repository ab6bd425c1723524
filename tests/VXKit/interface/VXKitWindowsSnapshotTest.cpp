// Pictures of the kit's windows as the user sees them. They are written to the run's pictures
// folder, or to the folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/VXKit_tests
//   --gtest_filter='VXKitWindowsSnapshot*'
#include "VXKit/interface/VXNubWindow.h"
#include "VXKit/interface/VXNubWindowView.h"
#include "VXKit/interface/VXTipWindow.h"

#include "platform/ui/Graphics.h"
#include "tests/support/SnapshotPicture.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// A balloon filled dark along its window's outline, with a label in its box.
class BalloonView : public VXNubWindowView {
public:
    explicit BalloonView(std::string label) : label_(std::move(label)) {}
    void drawRect(platform::Graphics& g, const Rect&) override {
        if (!ownerWindow()) return;
        g.setFillColor(Color::white(0.1));
        g.fill(ownerWindow()->nubWindowPath());
        const Rect box = ownerWindow()->boxFrame();
        const platform::Font font = platform::Font::system(13);
        const Size size = platform::Graphics::sizeOfString(label_, font);
        g.drawString(label_, Point{box.midX() - size.width / 2, box.midY() - size.height / 2}, font, Color::white(1));
    }

private:
    std::string label_;
};

struct VXKitWindowsSnapshot : ::testing::Test {
    void write(const Rect& area, const std::string& name) { SPWriteSnapshotPicture(desktop.server(), area, name); }
    Color colorAt(Point screenPoint) {
        const platform::Bitmap pixel = desktop.server().composite(Rect(screenPoint, Size{1, 1}));
        return pixel.colorAt(0, 0);
    }
    TestDesktop desktop;
};

}  // namespace

TEST_F(VXKitWindowsSnapshot, NubWindowOnEachSide) {
    desktop.server().setPointerLocation(std::nullopt);
    // Four balloons around the point (400, 400), each pointing at a mark of its own.
    struct Side {
        int position;
        Point location;
        const char* label;
    };
    const Side sides[] = {
        {VXNubPositionBottom, {400, 440}, "bottom"},
        {VXNubPositionTop, {400, 360}, "top"},
        {VXNubPositionRight, {360, 400}, "right"},
        {VXNubPositionLeft, {440, 400}, "left"},
    };
    std::vector<std::unique_ptr<VXNubWindow>> windows;
    for (const Side& side : sides) {
        auto window = std::make_unique<VXNubWindow>(Size{110, 36}, side.location, side.position, 10);
        window->setContentView(std::make_shared<BalloonView>(side.label));
        window->orderFront();
        windows.push_back(std::move(window));
    }
    for (const Side& side : sides) {
        SCOPED_TRACE(side.label);
        // The tip is drawn one point short of the location, the box well beyond it.
        const VXNubWindow& w = *windows[&side - sides];
        const Rect box = w.boxFrame().offsetBy(w.frame().minX(), w.frame().minY());
        EXPECT_LT(colorAt({box.midX(), box.minY() + 2}).red, 0.2);
        const Point toward{side.location.x + (side.position == 3   ? 4
                                              : side.position == 1 ? -4
                                                                   : 0),
                           side.location.y + (side.position == 0   ? 4
                                              : side.position == 2 ? -4
                                                                   : 0)};
        EXPECT_LT(colorAt(toward).red, 0.2) << "the nub reaches towards the location";
        EXPECT_GT(colorAt({box.minX() + 0.5, box.minY() + 0.5}).red, 0.2) << "the corners are round";
    }
    write(Rect(230, 300, 340, 200), "nub-window");
}

TEST_F(VXKitWindowsSnapshot, TipWindowBelowThePointer) {
    desktop.server().setPointerLocation(platform::Point{400, 400});
    VXTipWindow tip;
    tip.prepareWithText("Double-click", {400, 400});
    tip.orderFront();
    const Rect frame = tip.frame();
    EXPECT_EQ(frame.maxY(), 380);
    EXPECT_GT(colorAt({frame.minX() + 1, frame.minY() + 1}).red, 0.85) << "a pale background";
    write(Rect(360, 340, 140, 80), "tip-window");
}
