#include "platform/ui/MenuWindow.h"

#include "platform/events/EventMonitor.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kMinimumWidth = 160;
constexpr double kTextInset = 22;  // room for a check mark
constexpr double kVerticalPadding = 4;

Font menuFont() { return Font::system(13); }

std::vector<std::shared_ptr<MenuItem>> shownItems(const Menu& menu) {
    std::vector<std::shared_ptr<MenuItem>> items;
    for (const auto& item : menu.items())
        if (!item->isHidden()) items.push_back(item);
    return items;
}

double rowHeight(const MenuItem& item) {
    return item.isSeparatorItem() ? MenuWindow::kSeparatorHeight : MenuWindow::kItemHeight;
}

Size menuSize(const Menu& menu) {
    double width = kMinimumWidth, height = 2 * kVerticalPadding;
    for (const auto& item : shownItems(menu)) {
        height += rowHeight(*item);
        if (!item->isSeparatorItem())
            width =
                std::max(width, std::ceil(Graphics::sizeOfString(item->title(), menuFont()).width) + 2 * kTextInset);
    }
    return {width, height};
}

}  // namespace

// The rows of the menu, top first, with the highlighted one under the pointer.
class MenuItemsView : public View {
public:
    explicit MenuItemsView(MenuWindow& window) : window_(window) {}

    void drawRect(Graphics& g, const Rect& /*dirtyRect*/) override {
        const Rect b = bounds();
        g.setFillColor(Color::white(0.97));
        g.fillRect(b);
        g.setColor(Color::white(0.6));
        g.stroke(BezierPath::rect(Rect(b.minX() + 0.5, b.minY() + 0.5, b.width() - 1, b.height() - 1)));
        double top = b.maxY() - kVerticalPadding;
        for (const auto& item : shownItems(window_.menu_)) {
            const double height = rowHeight(*item);
            const Rect row(b.minX() + 1, top - height, b.width() - 2, height);
            top -= height;
            if (item->isSeparatorItem()) {
                g.setColor(Color::white(0.8));
                g.strokeLine({row.minX() + 6, row.midY() + 0.5}, {row.maxX() - 6, row.midY() + 0.5});
                continue;
            }
            const bool lit = item == highlighted_ && item->isChoosable();
            if (lit) {
                g.setFillColor(Color{0.2, 0.4, 0.85, 1});
                g.fillRect(row);
            }
            const Color text = lit ? Color::white(1) : item->isEnabled() ? Color::white(0.1) : Color::white(0.6);
            if (item->state() != 0) g.drawString("✓", Point{row.minX() + 6, row.minY() + 4}, menuFont(), text);
            g.drawString(item->title(), Point{row.minX() + kTextInset, row.minY() + 4}, menuFont(), text);
        }
    }

    // The row under a point of the window, whether it can be chosen or not.
    std::shared_ptr<MenuItem> rowAt(Point inWindow) const {
        double top = bounds().maxY() - kVerticalPadding;
        for (const auto& item : shownItems(window_.menu_)) {
            const double height = rowHeight(*item);
            if (inWindow.y <= top && inWindow.y > top - height && inWindow.x >= 0 && inWindow.x < bounds().width())
                return item;
            top -= height;
        }
        return nullptr;
    }

    void follow(const Event& event) {
        std::shared_ptr<MenuItem> under = rowAt(window_.locationOfEvent(event));
        if (under == highlighted_) return;
        highlighted_ = std::move(under);
        setNeedsDisplay();
    }

    void mouseMoved(const Event& event) override { follow(event); }
    void mouseDown(const Event& event) override { follow(event); }
    void mouseDragged(const Event& event) override { follow(event); }
    void mouseUp(const Event& event) override {
        if (std::shared_ptr<MenuItem> item = window_.itemAt(window_.locationOfEvent(event))) window_.choose(item);
    }

private:
    MenuWindow& window_;
    std::shared_ptr<MenuItem> highlighted_;
};

MenuWindow::MenuWindow(Menu& menu, Point topLeft) : menu_(menu), view_(std::make_shared<MenuItemsView>(*this)) {
    const Size size = menuSize(menu);
    // Below the point, kept on the first screen.
    const Rect screen = ScreenList::primaryFrame();
    const double x = std::clamp(topLeft.x, screen.minX(), std::max(screen.minX(), screen.maxX() - size.width));
    const double y =
        std::clamp(topLeft.y - size.height, screen.minY(), std::max(screen.minY(), screen.maxY() - size.height));
    setFrame(Rect(x, y, size.width, size.height));
    setLevel(WindowLevelKey::popUpMenu);
    setAcceptsMouseMovedEvents(true);
    setContentView(view_);
}

MenuWindow::~MenuWindow() = default;

std::shared_ptr<MenuItem> MenuWindow::itemAt(Point inWindow) const {
    platform::assertMainThread();
    std::shared_ptr<MenuItem> item = view_->rowAt(inWindow);
    return item && item->isChoosable() ? item : nullptr;
}

void MenuWindow::choose(std::shared_ptr<MenuItem> item) {
    chosen_ = std::move(item);
    done_ = true;
    RunLoop::main().stop();
}

void MenuWindow::dismiss() {
    done_ = true;
    RunLoop::main().stop();
}

std::shared_ptr<MenuItem> MenuWindow::run(const std::function<bool()>& keepRunning) {
    platform::assertMainThread();
    chosen_.reset();
    done_ = false;
    // A press made before the menu showed is not one against it: the press that opened it may
    // reach the monitors only after it shows (on the desktop an icon's press and the pointer's
    // stream come on threads of their own).
    const TimePoint shownAt = Clock::current().now();
    const auto outside = [this, shownAt](const Event& event) {
        if (event.timestamp() < shownAt) return false;
        const Point screen = ScreenList::screenPointOfFlipped(event.location());
        return !frame().contains(screen);
    };
    constexpr EventMask presses =
        eventMaskBit(kEventLeftMouseDown) | eventMaskBit(kEventRightMouseDown) | eventMaskBit(kEventOtherMouseDown);
    // Presses elsewhere, this application's own (its other windows, its status item) or
    // another's, and Escape, wherever the keyboard's focus is.
    const Observation local = EventMonitor::addLocalMonitor(
        presses | eventMaskBit(kEventKeyDown), [this, outside](EventRef event) -> EventRef {
            if (event->type() == kEventKeyDown) {
                if (event->integerValueField(kKeyboardEventKeycode) != kKeyCodeEscape) return event;
                dismiss();
                return nullptr;
            }
            if (outside(*event)) dismiss();
            return event;
        });
    const Observation global =
        EventMonitor::addGlobalMonitor(presses | eventMaskBit(kEventKeyDown), [this, outside](const Event& event) {
            if (event.type() == kEventKeyDown ? event.integerValueField(kKeyboardEventKeycode) == kKeyCodeEscape
                                              : outside(event))
                dismiss();
        });
    orderFront();
    runNested(RunLoopMode::EventTracking, kDistantFuture,
              [this, &keepRunning] { return !done_ && (!keepRunning || keepRunning()); });
    orderOut();
    return done_ ? chosen_ : nullptr;
}

}  // namespace platform
