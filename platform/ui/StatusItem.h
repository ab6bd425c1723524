#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/StatusBarButton.h"
#include "platform/ui/StatusItemView.h"
#include "platform/ui/TrackingArea.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>

namespace platform {

class Graphics;
class Menu;
class StatusBar;
class Window;

// An item of the status bar, in the menu bar of the first screen: a length, and either a button
// (systems from 10.10 on) or a custom view. It reports the pointer through tracking areas, pops
// menus up under itself, and draws through draw(). Made by StatusBar; main thread only, except
// frame() and effectiveLength(), which the session's event routing reads from any thread.
class StatusItem : public std::enable_shared_from_this<StatusItem> {
public:
    static constexpr double kVariableLength = -1;
    static constexpr double kSquareLength = -2;

    StatusItem(StatusBar& bar, double length, bool hasButton);
    ~StatusItem();
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;

    double length() const { return length_; }
    void setLength(double length);
    // The width it takes in the bar: the length, or for a variable length the button's image
    // width plus 8, for a square length the bar's thickness.
    double effectiveLength() const { return effectiveLength_.load(); }

    // Null on systems whose status items have no button (before 10.10).
    StatusBarButton* button() { return button_.get(); }
    // The item's image: the button's when there is one.
    std::optional<Image> image() const;
    void setImage(std::optional<Image> image);
    bool highlightMode() const { return highlightMode_; }
    void setHighlightMode(bool on) { highlightMode_ = on; }
    // Pressed (in highlight mode) or showing its menu.
    bool isHighlighted() const;

    StatusItemView* view() const { return view_.get(); }
    // With a view, the view takes the item's mouse-downs and does the drawing.
    void setView(std::shared_ptr<StatusItemView> view);

    // Answers the area's number, for removing it alone.
    int addTrackingArea(TrackingArea area);
    void removeTrackingArea(int number);
    void removeAllTrackingAreas();
    size_t trackingAreaCount() const { return areas_.size(); }

    // Pops the menu up under the item, highlighted while it is open; returns when it closes.
    void popUpMenu(Menu& menu);
    bool isShowingMenu() const { return showingMenu_; }

    // Screen coordinates (y up); empty once the item has left the bar.
    Rect frame() const;
    // The item's window in the menu bar, whose frame follows the item's place (other windows
    // attach to it and hear it move and resize). It is never ordered in: the status bar draws
    // its items itself. It keeps its last frame once the item has left the bar.
    Window& window() const { return *window_; }
    bool isInStatusBar() const { return inBar_.load(); }
    // Draws the item into its bounds (origin 0, 0, y up): the highlight, then the view, or the
    // button's image centred, dimmed when it appears disabled.
    void draw(Graphics& g) const;

    // The status bar's own.
    void handleMouseEvent(const EventRef& event);
    void trackPointer(std::optional<Point> pointInItem);
    void leaveBar();
    // The status bar's own, when the item's place may have changed.
    void updateWindowFrame();
    // Shows the item again where the desktop shows it (StatusItemHost); its own views call it.
    void needsDisplay();

private:
    void updateEffectiveLength();

    StatusBar& bar_;
    double length_;
    std::atomic<double> effectiveLength_{0};
    std::atomic<bool> inBar_{true};
    std::unique_ptr<StatusBarButton> button_;
    std::unique_ptr<Window> window_;
    std::optional<Image> image_;  // without a button
    bool highlightMode_ = false;
    std::shared_ptr<StatusItemView> view_;
    struct Area {
        TrackingArea area;
        bool inside = false;
    };
    std::map<int, Area> areas_;
    int nextArea_ = 1;
    bool showingMenu_ = false;
};

}  // namespace platform
