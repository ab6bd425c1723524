#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/AffineTransform.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Graphics;
class Window;

// A rectangle of a window that draws itself. Its frame is in its superview's coordinates (the
// window's, y up from the bottom left, for a content view); its bounds are its own, origin
// (0, 0). A flipped view has y running down from its top left. Subviews are shared (a
// controller may keep a view while moving it between windows); the superview and window links
// are plain pointers that the owners keep true. Main thread only.
class View : public std::enable_shared_from_this<View> {
public:
    using DrawCallback = std::function<void(View& view, Graphics& g, const Rect& dirtyRect)>;
    // Which of the size's dimensions follow the superview when it is resized.
    enum Autoresizing : unsigned { none = 0, widthSizable = 1, heightSizable = 2 };

    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    void setFrameOrigin(Point origin) { setFrame(Rect(origin, frame_.size)); }
    void setFrameSize(Size size) { setFrame(Rect(frame_.origin, size)); }
    Rect bounds() const { return Rect(Point{}, frame_.size); }
    unsigned autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }

    virtual bool isFlipped() const { return flipped_; }
    void setFlipped(bool flipped);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);

    View* superview() const { return superview_; }
    Window* window() const { return window_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adds on top of the other subviews (moving the view from any earlier superview).
    void addSubview(std::shared_ptr<View> view);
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
    // Called before the view joins a window (or null on leaving one).
    virtual void viewWillMoveToWindow(Window* window) {}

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

    Rect frame_;
    unsigned autoresizing_ = none;
    bool flipped_ = false;
    bool hidden_ = false;
    bool needsDisplay_ = true;
    View* superview_ = nullptr;
    Window* window_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    DrawCallback drawCallback_;
};

}  // namespace platform
