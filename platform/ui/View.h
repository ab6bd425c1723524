#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/AffineTransform.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TrackingArea.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Graphics;
class Window;

// A rectangle of a window that draws itself. Its frame is in its superview's coordinates (the
// window's, y up from the bottom left, for a content view); its bounds are its own, origin
// (0, 0). A flipped view has y running down from its top left. Subviews are shared (a
// controller may keep a view while moving it between windows); the superview and window links
// are plain pointers that the owners keep true. Main thread only.
//
// Events: the window hands a view the mouse events its hit test finds it for (and the drags and
// release that follow a press it took); what a view does not handle goes to its superview, and
// from the content view to the window. Its tracking areas report the pointer entering, leaving
// and moving (TrackingArea).
class View : public Responder {
public:
    using DrawCallback = std::function<void(View& view, Graphics& g, const Rect& dirtyRect)>;
    // Which of the size's dimensions follow the superview when it is resized, and which edge
    // keeps its distance: by default the left and bottom ones; flexibleBottomMargin keeps the
    // top one instead (flexibleRightMargin names the default for the left one).
    enum Autoresizing : unsigned {
        none = 0,
        widthSizable = 1,
        heightSizable = 2,
        flexibleRightMargin = 4,
        flexibleBottomMargin = 8,
    };

    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    void setFrameOrigin(Point origin) { setFrame(Rect(origin, frame_.size)); }
    void setFrameSize(Size size) { setFrame(Rect(frame_.origin, size)); }
    Rect bounds() const { return Rect(Point{}, frame_.size); }
    // The size the view's content needs, for views that can tell; nothing by default.
    virtual std::optional<Size> fittingSize() const { return std::nullopt; }
    unsigned autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }

    virtual bool isFlipped() const { return flipped_; }
    void setFlipped(bool flipped);
    // The view and its subviews draw at this opacity (0…1; 1 by default).
    double alphaValue() const { return alpha_; }
    void setAlphaValue(double alpha);
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    // Hidden itself or through a superview.
    bool isHiddenOrHasHiddenAncestor() const;

    View* superview() const { return superview_; }
    Window* window() const { return window_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adds on top of the other subviews (moving the view from any earlier superview).
    void addSubview(std::shared_ptr<View> view);

    // Interface files: "frame" ([x, y, width, height]) and "hidden"; items are subviews.
    bool setProperty(std::string_view key, const Value& value) override;
    bool addItem(std::shared_ptr<Object> item) override;
    void removeFromSuperview();
    bool isDescendantOf(const View& other) const;

    bool needsDisplay() const { return needsDisplay_; }
    // Marks the view for drawing; its window draws at its next display pass.
    void setNeedsDisplay(bool needs = true);

    // Draws the view's own content; the context's origin is the view's bounds origin, clipped
    // to its bounds, flipped when the view is. The default runs the draw callback, if any.
    virtual void drawRect(Graphics& g, const Rect& dirtyRect);
    void setDrawCallback(DrawCallback callback);

    // The deepest visible view containing the point (in the superview's coordinates), or null.
    virtual View* hitTest(Point pointInSuperview);
    // Called before the view joins a window (or null on leaving one), and after it has.
    virtual void viewWillMoveToWindow(Window* /*window*/) {}
    virtual void viewDidMoveToWindow() {}

    Responder* nextResponder() const override;
    // Whether Tab may give the view its window's key events (KeyViewLoop); by default the views
    // that take them when pressed.
    virtual bool canBecomeKeyView() const { return acceptsFirstResponder(); }
    // Whether a press on the view may drag a window that is movable by its background.
    virtual bool mouseDownCanMoveWindow() const { return true; }
    // Whether a click on the view makes a panel that becomes key only if needed key.
    virtual bool needsPanelToBecomeKey() const { return false; }
    // The event's location in this view's coordinates.
    Point locationOfEvent(const Event& event) const;

    // Tracking areas, by number. A view may keep areas it owns itself: addTrackingRect reports
    // to the view's mouseEntered, mouseExited and mouseMoved.
    int addTrackingArea(TrackingArea area);
    int addTrackingRect(Rect rect, unsigned options);
    void removeTrackingArea(int number);
    void removeAllTrackingAreas();
    // Told when the view's size or window changes, for views that fit their areas to their
    // bounds. The default does nothing.
    virtual void updateTrackingAreas() {}
    struct TrackingState {
        TrackingArea area;
        bool inside = false;
    };
    const std::map<int, TrackingState>& trackingAreas() const { return areas_; }
    // The pointer tracking's own.
    std::map<int, TrackingState>& trackingStates() { return areas_; }

    // The part of the bounds its superviews do not clip (empty when hidden or in no window).
    Rect visibleRect() const;

    // Between this view and another of the same window; null means the window's coordinates.
    Point convertPointToView(Point p, const View* view) const;
    Point convertPointFromView(Point p, const View* view) const;
    Rect convertRectToView(Rect r, const View* view) const;
    Rect convertRectFromView(Rect r, const View* view) const;
    // Through the window to screen coordinates (the window's frame origin added).
    Point convertPointToScreen(Point p) const;
    Rect convertRectToScreen(Rect r) const;

    // From this view's coordinates to its window's (y up from the bottom left).
    AffineTransform transformToWindow() const;

    // The window layer's own: draws the view and its subviews and clears their marks.
    void displayTree(Graphics& g);
    // Called by the window when it adopts or drops a content view.
    void setWindow(Window* window);

private:
    AffineTransform transformToSuperview() const;
    void resizeSubviews(Size oldSize);
    // Tracking changes with the view's place on screen.
    void geometryChanged();

    Rect frame_;
    unsigned autoresizing_ = none;
    bool flipped_ = false;
    bool hidden_ = false;
    double alpha_ = 1;
    bool needsDisplay_ = true;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    DrawCallback drawCallback_;
    std::map<int, TrackingState> areas_;
    int nextArea_ = 1;
};

}  // namespace platform
