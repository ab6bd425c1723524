#include "platform/x11/StatusItemRemote.h"

#include "platform/events/Event.h"
#include "platform/foundation/SystemLog.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StatusItem.h"
#include "platform/ui/StatusItemHost.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::x11::StatusItemRemote {

Bitmap picture(const StatusItem& item, std::optional<Color> background) {
    Bitmap drawn(std::max(1, static_cast<int>(std::lround(item.effectiveLength()))),
                 static_cast<int>(StatusBar::kThickness));
    if (background) drawn.fill(*background);
    {
        Graphics g(drawn);
        item.draw(g);
    }
    return drawn;
}

void press(const std::weak_ptr<StatusItem>& weak) {
    const std::shared_ptr<StatusItem> item = weak.lock();
    if (!item || !item->isInStatusBar()) return;
    const Rect frame = item->frame();
    // The flip is its own inverse: a screen point flipped is the display point.
    const Point centre = ScreenList::screenPointOfFlipped({frame.midX(), frame.midY()});
    item->handleMouseEvent(Event::makeMouse(nullptr, kEventLeftMouseDown, centre, 0));
    item->handleMouseEvent(Event::makeMouse(nullptr, kEventLeftMouseUp, centre, 0));
}

}  // namespace platform::x11::StatusItemRemote

namespace platform::x11 {

bool StatusItemFallback::takeOver(const std::vector<std::weak_ptr<StatusItem>>& items, std::string_view why) {
    if (tookOver_) return false;
    tookOver_ = true;
    SystemLog::write(SystemLog::Level::Notice, std::string(why) + ": the status item shows in a window");
    for (const std::weak_ptr<StatusItem>& weak : items)
        if (const std::shared_ptr<StatusItem> item = weak.lock()) host_.itemNeedsDisplay(*item);
    return true;
}

}  // namespace platform::x11
