#include "VXKit/interface/VXStatusBubbleWindow.h"

#include "VXKit/interface/VXStatusItemController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowLevel.h"

using platform::Point;

VXStatusBubbleWindow::VXStatusBubbleWindow(platform::Rect contentRect) : VXBubbleWindow(contentRect) {
    // Floating first: making a panel floating sets its level, which must end above the menu bar
    // and above the status windows (the clicks panel stands at that level), above all others.
    setFloatingPanel(true);
    setLevel(platform::windowLevel(platform::WindowLevelKey::status) + 1);
    reattach();
    iconObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        VXStatusItemController::kIconDidChangeNotification, nullptr,
        [this](const platform::Notification&) { reattach(); });
}

void VXStatusBubbleWindow::reattach() {
    // Asking for the controller would make one; without one there is no icon either.
    platform::Window* item = VXStatusItemController::hasSharedInstance()
                                 ? VXStatusItemController::sharedInstance().statusItemWindow()
                                 : nullptr;
    if (item) attachToWindow(*item, 1, 0.0, 0, kAttachmentYOffset);
    else detach([] { return pointWithoutIcon(); });
}

Point VXStatusBubbleWindow::pointWithoutIcon() {
    const platform::Rect bar = platform::StatusBar::menuBarFrame();
    return Point{bar.maxX() - platform::StatusBar::kRightMargin - 10, bar.minY() + kAttachmentYOffset};
}

void VXStatusBubbleWindow::makeKeyAndOrderFront() {
    reattach();
    VXBubbleWindow::makeKeyAndOrderFront();
}
