// Pictures of the overlay over a simulated application's window, as a person sees them. They
// are written to the run's pictures folder, or to the folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/engine_tests --gtest_filter='OverlaySnapshot*'
#include "app/engine/SPAnimationController.h"
#include "app/engine/SPSymbolController.h"
#include "app/engine/SPSymbolEngine.h"
#include "app/engine/SPSymbolImages.h"
#include "platform/ui/Graphics.h"
#include "tests/engine/OverlayFixture.h"
#include "tests/support/SnapshotPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::Rect;

namespace {

struct Unlocked : SPSymbolEngine {
    bool lockCurrentClick() const override { return false; }
    bool mouseInPanel() const override { return false; }
};

class OverlaySnapshot : public OverlayFixture {
protected:
    OverlaySnapshot() {
        desktop.server().openWindow(300, "Notes", Rect(200, 380, 420, 300),
                                    {{"Save", Rect(24, 40, 110, 32)},
                                     {"Cancel", Rect(150, 40, 110, 32)},
                                     {"Text area", Rect(24, 90, 372, 186)}});
        session().workspace().launch(std::string("com.example.Notes"), "Notes", 300);
        session().workspace().activate(300);
        pointAt(kPointer);
    }

    // Over "Save", in screen coordinates (y up); the pictures show the screen around it.
    static constexpr platform::Point kPointer{290, 622};
    static constexpr Rect kArea{170, 545, 240, 150};

    // The screen around the pointer, twice as large, written under the name.
    void write(const std::string& name) { SPWriteSnapshotPicture(desktop.server(), kArea, name); }

    // A pixel of the picture that the overlay changed: its centre's place from the pointer, in
    // screen points (y up), and its colour with and without the overlay.
    struct Change {
        double dx, dy;
        platform::Color with, without;
        double distance() const { return std::hypot(dx, dy); }
        bool isGrey() const {
            const auto [low, high] = std::minmax({with.red, with.green, with.blue});
            return high - low < 0.06;
        }
        // The overlay drew it in (a shade of) this colour: it lies nearer to it than it did.
        bool movedToward(platform::Color c) const { return distanceBetween(with, c) < distanceBetween(without, c); }
    };
    // Every pixel of the picture that the overlay changed, from the same screen without it.
    std::vector<Change> changes() {
        const platform::Bitmap with = desktop.server().composite(kArea);
        anim.window().orderOut();
        const platform::Bitmap without = desktop.server().composite(kArea);
        anim.window().orderFront();
        std::vector<Change> changed;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                const platform::Color a = with.colorAt(x, y), b = without.colorAt(x, y);
                if (distanceBetween(a, b) < 0.01) continue;
                changed.push_back({kArea.minX() + x + 0.5 - kPointer.x, kArea.maxY() - y - 0.5 - kPointer.y, a, b});
            }
        return changed;
    }
    static double distanceBetween(platform::Color a, platform::Color b) {
        return std::hypot(a.red - b.red, a.green - b.green, a.blue - b.blue);
    }
    // The middle of what changed is at the pointer (the arrow, drawn over all, hides a little).
    static void expectCentredOnThePointer(const std::vector<Change>& changed) {
        double x = 0, y = 0;
        for (const Change& c : changed) x += c.dx, y += c.dy;
        const auto count = static_cast<double>(changed.size());
        EXPECT_NEAR(x / count, 0, 1.5);
        EXPECT_NEAR(y / count, 0, 1.5);
    }
    // "" when every change fits; else the first that does not, and how many.
    static std::string misfits(const std::vector<Change>& changed, const std::function<bool(const Change&)>& fits) {
        std::string first;
        int count = 0;
        for (const Change& c : changed) {
            if (fits(c)) continue;
            if (count++ == 0)
                first = "(" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ") from the pointer, red " +
                        std::to_string(c.with.red) + " green " + std::to_string(c.with.green) + " blue " +
                        std::to_string(c.with.blue);
        }
        return count == 0 ? "" : std::to_string(count) + " pixels, the first at " + first;
    }
    // The colour the settings give the overlay (OverlayFixture).
    static constexpr platform::Color kHalo{0.7411, 0, 0.7411, 1};

    SPAnimationController anim;
    Unlocked unlocked;
    SPSymbolController symbols{anim, unlocked};
};

}  // namespace

// Half-way through the dwell the ring has shrunk to half its first radius (a fifth of the
// 64-point overlay), centred on the pointer and hollow, in the halo's colour.
TEST_F(OverlaySnapshot, CountdownPartWayOverAWindow) {
    anim.doCountdownAnimation();
    runFor(0.3);
    write("overlay-countdown");
    const std::vector<Change> ring = changes();
    ASSERT_FALSE(ring.empty());
    expectCentredOnThePointer(ring);
    EXPECT_EQ(misfits(ring, [](const Change& c) { return c.distance() >= 12 && c.distance() <= 17; }), "");
    EXPECT_EQ(misfits(ring, [](const Change& c) { return c.movedToward(kHalo); }), "");
}

// The double click's flash: a disc in the halo's colour filled up to the pointer.
TEST_F(OverlaySnapshot, ClickFlash) {
    anim.doFlashAnimationForClickType(2);
    for (int frame = 0; frame < 6; ++frame) anim.window().display();
    write("overlay-double-click-flash");
    const std::vector<Change> disc = changes();
    ASSERT_FALSE(disc.empty());
    expectCentredOnThePointer(disc);
    EXPECT_TRUE(std::any_of(disc.begin(), disc.end(), [](const Change& c) { return c.distance() < 3; }));
    EXPECT_EQ(misfits(disc, [](const Change& c) { return c.distance() <= 13; }), "");
    EXPECT_EQ(misfits(disc, [](const Change& c) { return c.movedToward(kHalo); }), "");
}

// The symbols are drawn in black and white just above the pointer, the Shift underlay to the left
// and the double click to the right, over the countdown's ring.
TEST_F(OverlaySnapshot, DoubleClickSymbolWithTheShiftUnderlay) {
    symbols.displaySymbolName("Double-Click");
    symbols.displayUnderlayName("Shift", 2);
    anim.doCountdownAnimation();
    runFor(0.4);
    write("overlay-symbol-shift");
    const std::vector<Change> drawn = changes();
    EXPECT_EQ(
        misfits(drawn, [](const Change& c) { return !c.isGrey() || (c.dy > 2 && c.dy < 18 && std::abs(c.dx) <= 20); }),
        "");
    int left = 0, right = 0, ring = 0;
    for (const Change& c : drawn) {
        ring += !c.isGrey() && c.movedToward(kHalo);
        left += c.isGrey() && c.dx < -5;
        right += c.isGrey() && c.dx > 5;
    }
    EXPECT_GT(left, 20) << "the Shift underlay";
    EXPECT_GT(right, 20) << "the double click";
    EXPECT_GT(ring, 20) << "the countdown";
}
