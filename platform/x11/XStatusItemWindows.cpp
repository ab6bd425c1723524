#include "platform/x11/XStatusItemWindows.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusItem.h"
#include "platform/ui/View.h"

namespace platform::x11 {

namespace {

// The item drawn into its window, as the menu bar would show it.
class StatusItemPicture : public View {
public:
    explicit StatusItemPicture(const StatusItem& item) : item_(item) {}
    void drawRect(Graphics& g, const Rect& /*dirtyRect*/) override { item_.draw(g); }

private:
    const StatusItem& item_;
};

}  // namespace

XStatusItemWindows::XStatusItemWindows() = default;

XStatusItemWindows::~XStatusItemWindows() = default;

void XStatusItemWindows::itemNeedsDisplay(StatusItem& item) {
    platform::assertMainThread();
    std::unique_ptr<Panel>& window = windows_[&item];
    if (!window) {
        window = std::make_unique<Panel>(Rect{}, true);
        window->setLevel(WindowLevelKey::status);
        window->setHasShadow(false);
        window->setBackgroundColor(Color::white(0.96));
        window->setContentView(std::make_shared<StatusItemPicture>(item));
    }
    const Rect frame = item.frame();
    if (frame.isEmpty()) {
        window->orderOut();
        return;
    }
    if (window->frame() != frame) window->setFrame(frame);
    if (window->contentView()) window->contentView()->setNeedsDisplay();
    if (!window->isVisible()) window->orderFront();
}

void XStatusItemWindows::itemDidLeave(const StatusItem& item) {
    platform::assertMainThread();
    auto it = windows_.find(&item);
    if (it == windows_.end()) return;
    std::unique_ptr<Panel> window = std::move(it->second);
    windows_.erase(it);
    window->orderOut();
}

}  // namespace platform::x11
