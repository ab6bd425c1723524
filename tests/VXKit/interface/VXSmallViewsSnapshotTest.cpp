// A picture of the kit's small views and its sugar button, as the user sees them:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/VXKit_tests
//   --gtest_filter='VXSmallViewsSnapshot*'
#include "tests/VXKit/interface/SmallViewsWorld.h"

#include "VXKit/interface/VXDraggableImageView.h"
#include "VXKit/interface/VXImageButton.h"
#include "VXKit/interface/VXLinkView.h"
#include "VXKit/interface/VXSpinningProgressIndicator.h"
#include "VXKit/interface/VXSugarButton.h"
#include "VXKit/interface/VXTextFieldButton.h"
#include "VXKit/interface/VXWhiteBox.h"
#include "tests/support/SnapshotPicture.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;

namespace {

// A close image: a dark disc with a cross cut out of it.
platform::Image closeImage() {
    platform::Bitmap pixels(32, 32);
    {
        platform::Graphics g(pixels);
        g.setFillColor(Color::white(0.25));
        g.fill(platform::BezierPath::ovalInRect(Rect(1, 1, 30, 30)));
        g.setCompositeOperation(platform::CompositeOperation::clear);
        g.setLineWidth(4);
        g.setLineCap(platform::LineCap::round);
        g.strokeLine({10, 10}, {22, 22});
        g.strokeLine({10, 22}, {22, 10});
    }
    return platform::Image::withBitmap(std::move(pixels), platform::Size{16, 16});
}

std::shared_ptr<platform::TextField> label(const char* text, Rect frame) {
    auto field = std::make_shared<platform::TextField>(frame);
    field->setStringValue(text);
    field->setFont(platform::Font::system(10));
    field->setTextColor(Color::white(0.35));
    return field;
}

}  // namespace

TEST(VXSmallViewsSnapshot, TheSmallViewsAndTheSugarButton) {
    SmallViewsWorld w;
    w.world.session.windowServer().setPointerLocation(std::nullopt);
    w.window.setFrame(Rect(100, 100, 460, 250));
    w.window.setBackgroundColor(Color::white(0.8));
    auto box = w.place(std::make_shared<VXWhiteBox>(Rect(10, 10, 440, 230)));

    // Row 1: spinners at rest and two steps on, in black and in blue.
    auto still = std::make_shared<VXSpinningProgressIndicator>(Rect(20, 180, 32, 32));
    auto turned = std::make_shared<VXSpinningProgressIndicator>(Rect(70, 180, 32, 32));
    turned->setColor(Color{0.1, 0.3, 0.8, 1});
    box->addSubview(still);
    box->addSubview(turned);
    turned->startAnimation();
    SmallViewsWorld::runFor(0.11);
    box->addSubview(label("spinners", Rect(20, 160, 100, 14)));

    // Row 1, right: image buttons at rest, under the pointer, tinted, disabled.
    const char* looks[] = {"rest", "hover", "tint", "off"};
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_shared<VXImageButton>(Rect(160 + 40 * i, 184, 24, 24));
        button->setBordered(false);
        button->setImage(closeImage());
        if (i == 1) button->setMouseIn(true);
        if (i == 2) button->setTintColor(Color{0.8, 0.1, 0.1, 1});
        if (i == 3) button->setEnabled(false);
        box->addSubview(button);
        box->addSubview(label(looks[i], Rect(156 + 40 * i, 160, 40, 14)));
    }

    // Row 2: a link and a text-field button.
    auto link = std::make_shared<VXLinkView>(Rect(20, 120, 200, 18));
    link->setStringValue("https://example.com/help");
    link->setTextColor(Color{0.1, 0.3, 0.8, 1});
    box->addSubview(link);
    auto fieldButton = std::make_shared<VXTextFieldButton>(Rect(240, 120, 180, 18));
    fieldButton->setStringValue("Show the guide again");
    fieldButton->setTextColor(Color{0.55, 0.2, 0.6, 1});
    box->addSubview(fieldButton);
    box->addSubview(label("link view / text-field button", Rect(20, 102, 300, 14)));

    // Row 3: a draggable image view and sugar buttons at rest, glowing and pressed.
    auto image = std::make_shared<VXDraggableImageView>(Rect(20, 30, 48, 48));
    image->setImage(closeImage());
    image->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    box->addSubview(image);
    const char* titles[] = {"Reset", "Glowing", "Pressed"};
    for (int i = 0; i < 3; ++i) {
        auto sugar = std::make_shared<VXSugarButton>(Rect(100 + 100 * i, 42, 84, 24));
        sugar->setTitle(titles[i]);
        if (i == 1) {
            sugar->setMouseIn(true);
            sugar->setGlowGolor(Color{0.4, 0.8, 1, 1});
        }
        if (i == 2) sugar->cell().setHighlighted(true);
        box->addSubview(sugar);
    }
    box->addSubview(label("draggable image / sugar buttons", Rect(20, 14, 300, 14)));

    w.window.display();
    EXPECT_GT(w.colorAt({20 + 16 + 10, 180 + 16 + 10}).red, 0.9) << "the box is white";
    SPWriteSnapshotPicture(w.world.session.windowServer(), w.window.frame(), "small-views");
}
