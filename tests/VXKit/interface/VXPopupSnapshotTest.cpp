// Pictures of pop-ups as the user sees them, the pointer on the second button. They are written
// to the run's pictures folder, or to the folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/VXKit_tests --gtest_filter='VXPopupSnapshot*'
#include "VXKit/interface/VXPopupController.h"

#include "tests/VXKit/interface/PopupSession.h"
#include "tests/support/RowName.h"
#include "tests/support/SnapshotPicture.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

namespace {

struct Look {
    const char* name;
    bool classic;
    double scale;
    bool under;
};
const Look kLooks[] = {
    {"popup-classic-small-above", true, 0.2, false},
    {"popup-classic-large-below", true, 1.0, true},
    {"popup-modern-medium-below", false, 0.5, true},
    {"popup-modern-large-above", false, 1.0, false},
};

class VXPopupSnapshot : public ::testing::TestWithParam<Look> {};

}  // namespace

TEST_P(VXPopupSnapshot, ClassicAndModernAboveAndBelow) {
    const Look& c = GetParam();
    PopupSession popup;
    popup.setClassicStyle(c.classic);
    VXPopupController controller;
    controller.setPopupSize(c.scale);
    controller.setPopupUnder(c.under);
    VXPopupController::Buttons buttons;
    for (const char* symbol : {"Click", "Double-Click", "Drag", "Shift-Click"})
        buttons.push_back(controller.newButtonWithTitle("", platform::Image::named(symbol), [] {}));
    buttons.push_back(controller.newButtonWithTitle("Cancel", std::nullopt, [] {}));
    const Point location{400, 300};
    popup.moveTo({location.x, location.y + (c.under ? -4 : 4)});
    controller.doPopupWithButtons(buttons, location);
    popup.moveTo(PopupSession::middleOf(*buttons[1]));
    popup.rest(0.2);

    const Rect frame = controller.popupWindow().frame();
    EXPECT_EQ(frame.minY() > location.y, !c.under);
    const Point onSecond{frame.minX() + buttons[1]->frame().minX() + 3, frame.minY() + buttons[1]->frame().minY() + 3};
    const platform::Color highlight = popup.desktop.server().composite(Rect(onSecond, {1, 1})).colorAt(0, 0);
    EXPECT_GT(highlight.blue, 0.6) << "the button under the pointer is highlighted";

    SPWriteSnapshotPicture(popup.desktop.server(), frame.insetBy(-24, -24), c.name);
}
INSTANTIATE_TEST_SUITE_P(, VXPopupSnapshot, ::testing::ValuesIn(kLooks), rowsNamedBy(&Look::name));
