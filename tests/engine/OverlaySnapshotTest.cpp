// Pictures of the overlay over a simulated application's window, as a person sees them. They
// are written to the run's pictures folder, or to the folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/engine_tests --gtest_filter='OverlaySnapshot*'
#include "app/engine/SPAnimationController.h"
#include "app/engine/SPClickLock.h"
#include "app/engine/SPSymbolController.h"
#include "app/engine/SPSymbolImages.h"
#include "platform/ui/Graphics.h"
#include "tests/engine/OverlayFixture.h"
#include "tests/support/SnapshotPicture.h"

#include <filesystem>
#include <string>

using platform::Rect;

namespace {

struct Unlocked : SPClickLock {
    bool lockCurrentClick() const override { return false; }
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
        pointAt({290, 622});  // over "Save"
    }

    // The screen around the pointer, twice as large, written under the name; its path.
    std::filesystem::path write(const std::string& name) {
        return SPWriteSnapshotPicture(desktop.server(), Rect(170, 545, 240, 150), name);
    }
    // The overlay square's pixels differ from the same spot without it.
    bool overlayShows() {
        const Rect square = anim.window().frame();
        platform::Bitmap with = desktop.server().composite(square);
        anim.window().orderOut();
        platform::Bitmap without = desktop.server().composite(square);
        anim.window().orderFront();
        return !(with == without);
    }

    SPAnimationController anim;
    Unlocked unlocked;
    SPSymbolController symbols{anim, unlocked};
};

}  // namespace

TEST_F(OverlaySnapshot, CountdownPartWayOverAWindow) {
    anim.doCountdownAnimation();
    runFor(0.3);
    EXPECT_TRUE(overlayShows());
    EXPECT_TRUE(std::filesystem::exists(write("overlay-countdown")));
}

TEST_F(OverlaySnapshot, ClickFlash) {
    anim.doFlashAnimationForClickType(2);
    for (int frame = 0; frame < 6; ++frame) anim.window().display();
    EXPECT_TRUE(overlayShows());
    EXPECT_TRUE(std::filesystem::exists(write("overlay-double-click-flash")));
}

TEST_F(OverlaySnapshot, DoubleClickSymbolWithTheShiftUnderlay) {
    symbols.displaySymbolName("Double-Click");
    symbols.displayUnderlayName("Shift", 2);
    anim.doCountdownAnimation();
    runFor(0.4);
    EXPECT_TRUE(overlayShows());
    EXPECT_TRUE(std::filesystem::exists(write("overlay-symbol-shift")));
}
