#include "app/engine/SPAnimationController.h"
#include "app/engine/SPSymbolController.h"
#include "app/engine/SPSymbolEngine.h"
#include "app/engine/SPSymbolImages.h"
#include "platform/ui/Graphics.h"
#include "tests/engine/OverlayFixture.h"

#include <optional>
#include <tuple>

using platform::Value;

namespace {

struct FakeLock : SPSymbolEngine {
    bool locked = false;
    bool lockCurrentClick() const override { return locked; }
    bool mouseInPanel() const override { return inPanel; }
    bool inPanel = false;
};

class SPSymbolControllerTest : public OverlayFixture {
protected:
    struct Light {
        double x;          // mean x of the light pixels
        double brightest;  // the lightest of them (white at 60 % over the dark copies is grey)
    };
    // The overlay's light pixels after a redraw.
    Light lightPixels() {
        anim.window().display();
        const platform::Bitmap& s = anim.window().surface();
        double sumX = 0, count = 0, brightest = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                platform::Color c = s.colorAt(x, y);
                if (c.red > 0.5 && c.alpha > 0.5) sumX += x, ++count, brightest = std::max(brightest, c.red);
            }
        return {count > 0 ? sumX / count : -1, brightest};
    }

    // The symbol drawn moved right and the badge moved left, as one overlay redraw draws them.
    platform::Bitmap bothDrawnAside(const char* symbol, bool locked, const char* badge, bool badgeLocked) {
        platform::Bitmap expected(int(anim.boxSide()), int(anim.boxSide()));
        platform::Graphics g(expected);
        for (auto [name, offset, bright] : {std::tuple{symbol, 1.0, locked}, std::tuple{badge, -1.0, badgeLocked}}) {
            platform::Image image = *images.symbolForName(name);
            SPSymbolController::renderImage(g, image.recolored(platform::Color::black()),
                                            image.recolored(platform::Color::white(1)), g.bounds(), offset, bright);
        }
        g.flush();
        return expected;
    }

    SPAnimationController anim;
    FakeLock lock;
    SPSymbolImages images{Value::dictionary({{"Click", "Lock"}, {"Drag", 5}})};
    SPSymbolController symbols{anim, lock, images};
};

}  // namespace

TEST_F(SPSymbolControllerTest, ImagesAreFoundThroughDisplayIconsOrByTheirOwnName) {
    struct Case {
        const char* name;
        std::optional<const char*> image;
    };
    const Case cases[] = {
        {"Click", "Lock"},  // mapped
        {"Drag", "Drag"},   // an entry that is not a string: the name itself
        {"Double-Click", "Double-Click"},
        {"Nothing-Like-It", std::nullopt},
        {"../Images/Click", std::nullopt},
    };
    for (const Case& c : cases) {
        auto image = images.symbolForName(c.name);
        ASSERT_EQ(image.has_value(), c.image.has_value()) << c.name;
        if (image) {
            EXPECT_EQ(image->bitmapOfSize(36, 18), platform::Image::named(*c.image)->bitmapOfSize(36, 18)) << c.name;
        }
    }
    EXPECT_TRUE(SPSymbolImages(Value("not a dictionary")).symbolForName("Shift"));
}

TEST_F(SPSymbolControllerTest, NamesWithoutImagesClearAndClearingIsNeverGated) {
    symbols.displaySymbolName("Double-Click");
    symbols.displayUnderlayName("Shift", 2);
    EXPECT_TRUE(anim.isDrawingKey("symbol"));
    EXPECT_TRUE(anim.isDrawingKey("underlay"));
    symbols.displayUnderlayName("No-Such-Badge");
    EXPECT_FALSE(anim.isDrawingKey("underlay"));
    symbols.displaySymbolName("No-Such-Symbol");
    EXPECT_FALSE(anim.isDrawingKey("symbol"));

    // Off: nothing new shows, but a click back to the default still clears what shows.
    symbols.displaySymbolName("Double-Click");
    session().defaults().setBool("SymbolsOn", false);
    EXPECT_FALSE(anim.isDrawingKey("symbol"));  // switching off clears
    symbols.displaySymbolName("Drag");
    symbols.displayUnderlayName("Shift");
    EXPECT_FALSE(anim.window().isVisible());
    session().defaults().setBool("SymbolsOn", true);
    symbols.displaySymbolName("Drag");
    session().defaults().removeObjectForKey("SymbolsOn");
    session().defaults().registerDefaults({{"SymbolsOn", false}});
    symbols.displaySymbolName(std::nullopt);
    EXPECT_FALSE(anim.isDrawingKey("symbol"));
    EXPECT_FALSE(anim.window().isVisible());
}

TEST_F(SPSymbolControllerTest, ABadgeMovesTheSymbolAsideAndALockShowsItBright) {
    symbols.displaySymbolName("Release");
    const Light alone = lightPixels();
    EXPECT_NEAR(alone.x, 31.5, 1.0);
    EXPECT_LT(alone.brightest, 0.8);
    lock.locked = true;
    EXPECT_GT(lightPixels().brightest, 0.95);

    // With a badge the symbol moves right by 0.3 of its box (0.52 of the square) and the badge
    // as far left; without it, back to the middle.
    symbols.displayUnderlayName("Shift", 2);
    anim.window().display();
    EXPECT_EQ(anim.window().surface(), bothDrawnAside("Release", true, "Shift", true));
    symbols.clearSymbol();
    EXPECT_NEAR(lightPixels().x, 31.5, 1.5);
    symbols.displaySymbolName("Release");
    symbols.clearUnderlay();
    EXPECT_NEAR(lightPixels().x, alone.x, 0.2);
}
