#include "platform/ui/View.h"

#include "platform/ui/InterfaceValues.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/PointerTracking.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Rect boundingBox(const AffineTransform& t, const Rect& r) {
    Point corners[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}), t.apply({r.minX(), r.maxY()}),
                        t.apply({r.maxX(), r.maxY()})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect intersection(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const double y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

}  // namespace

View::View(Rect frame) : frame_(frame) {}

View::~View() {
    for (auto& subview : subviews_) {
        subview->superview_ = nullptr;
        subview->setWindow(nullptr);
    }
}

void View::setFrame(Rect frame) {
    platform::assertMainThread();
    const Rect old = frame_;
    frame_ = frame;
    if (old.size != frame.size) resizeSubviews(old.size);
    setNeedsDisplay();
    if (old != frame) {
        if (old.size != frame.size) updateTrackingAreas();
        geometryChanged();
    }
}

void View::geometryChanged() {
    if (window_) PointerTracking::setNeedsUpdate();
}

void View::resizeSubviews(Size oldSize) {
    double dw = frame_.size.width - oldSize.width, dh = frame_.size.height - oldSize.height;
    for (auto& subview : subviews_) {
        Rect f = subview->frame_;
        if (subview->autoresizing_ & widthSizable) f.size.width += dw;
        if (subview->autoresizing_ & heightSizable) f.size.height += dh;
        // In a flipped superview y already runs from the top edge.
        else if ((subview->autoresizing_ & flexibleBottomMargin) && !isFlipped()) f.origin.y += dh;
        if (f != subview->frame_) subview->setFrame(f);
    }
}

void View::setFlipped(bool flipped) {
    platform::assertMainThread();
    flipped_ = flipped;
    setNeedsDisplay();
}

void View::setHidden(bool hidden) {
    platform::assertMainThread();
    hidden_ = hidden;
    if (superview_) superview_->setNeedsDisplay();
    else setNeedsDisplay();
    geometryChanged();
}

bool View::isHiddenOrHasHiddenAncestor() const {
    platform::assertMainThread();
    for (const View* v = this; v; v = v->superview_)
        if (v->hidden_) return true;
    return false;
}

void View::addSubview(std::shared_ptr<View> view) {
    platform::assertMainThread();
    if (!view || view.get() == this || isDescendantOf(*view)) return;
    std::shared_ptr<View> keep = view;
    view->removeFromSuperview();
    view->superview_ = this;
    view->setWindow(window_);
    subviews_.push_back(std::move(view));
    setNeedsDisplay();
}

void View::removeFromSuperview() {
    platform::assertMainThread();
    View* parent = superview_;
    if (!parent) return;
    std::shared_ptr<Object> keep = shared_from_this();
    superview_ = nullptr;
    setWindow(nullptr);
    std::erase_if(parent->subviews_, [this](const auto& v) { return v.get() == this; });
    parent->setNeedsDisplay();
}

bool View::isDescendantOf(const View& other) const {
    platform::assertMainThread();
    for (const View* v = this; v; v = v->superview_)
        if (v == &other) return true;
    return false;
}

void View::setWindow(Window* window) {
    platform::assertMainThread();
    const bool moving = window_ != window;
    if (moving) {
        if (window_) PointerTracking::viewWillLeaveWindow(*this);
        viewWillMoveToWindow(window);
    }
    window_ = window;
    for (auto& subview : subviews_) subview->setWindow(window);
    if (window_ && needsDisplay_) window_->scheduleDisplay();
    if (moving) {
        viewDidMoveToWindow();
        if (window_) {
            updateTrackingAreas();
            PointerTracking::setNeedsUpdate();
        }
    }
}

Responder* View::nextResponder() const {
    platform::assertMainThread();
    if (superview_) return superview_;
    return window_ && window_->contentView() == this ? static_cast<Responder*>(window_) : nullptr;
}

Point View::locationOfEvent(const Event& event) const {
    platform::assertMainThread();
    const Point inWindow = window_ ? window_->locationOfEvent(event) : Point{};
    return convertPointFromView(inWindow, nullptr);
}

int View::addTrackingArea(TrackingArea area) {
    platform::assertMainThread();
    const int number = nextArea_++;
    const bool inside = (area.options & TrackingArea::assumeInside) || PointerTracking::isInside(*this, area);
    areas_[number] = TrackingState{std::move(area), inside};
    return number;
}

int View::addTrackingRect(Rect rect, unsigned options) {
    platform::assertMainThread();
    TrackingArea area{rect, [this] { mouseEntered(PointerTracking::currentEvent()); },
                      [this] { mouseExited(PointerTracking::currentEvent()); },
                      [this] { mouseMoved(PointerTracking::currentEvent()); }, options};
    return addTrackingArea(std::move(area));
}

void View::removeTrackingArea(int number) { areas_.erase(number); }
void View::removeAllTrackingAreas() { areas_.clear(); }

Rect View::visibleRect() const {
    platform::assertMainThread();
    if (!window_ || isHiddenOrHasHiddenAncestor()) return {};
    Rect visible = bounds();
    for (const View* v = superview_; v; v = v->superview_) {
        const Rect clip = convertRectFromView(v->bounds(), v);
        visible = intersection(visible, clip);
        if (visible.isEmpty()) return {};
    }
    return visible;
}

void View::setNeedsDisplay(bool needs) {
    platform::assertMainThread();
    needsDisplay_ = needs;
    if (needs && window_) window_->scheduleDisplay();
}

void View::drawRect(Graphics& g, const Rect& dirtyRect) {
    platform::assertMainThread();
    if (drawCallback_) drawCallback_(*this, g, dirtyRect);
}

void View::setDrawCallback(DrawCallback callback) {
    platform::assertMainThread();
    drawCallback_ = std::move(callback);
    setNeedsDisplay();
}

View* View::hitTest(Point pointInSuperview) {
    platform::assertMainThread();
    if (hidden_) return nullptr;
    std::optional<AffineTransform> toLocal = transformToSuperview().inverted();
    if (!toLocal) return nullptr;
    Point local = toLocal->apply(pointInSuperview);
    if (!bounds().contains(local)) return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
        if (View* hit = (*it)->hitTest(local)) return hit;
    return this;
}

// A view's frame lies in its superview's space; when the two are flipped differently, its
// local y runs the other way from its frame's far edge.
AffineTransform View::transformToSuperview() const {
    bool superFlipped = superview_ && superview_->isFlipped();
    AffineTransform t = AffineTransform::translation(frame_.origin.x, frame_.origin.y);
    if (isFlipped() != superFlipped) t = t.translated(0, frame_.size.height).scaled(1, -1);
    return t;
}

AffineTransform View::transformToWindow() const {
    platform::assertMainThread();
    AffineTransform t = AffineTransform::identity();
    for (const View* v = this; v; v = v->superview_) t = t.concat(v->transformToSuperview());
    return t;
}

Point View::convertPointToView(Point p, const View* view) const {
    platform::assertMainThread();
    Point inWindow = transformToWindow().apply(p);
    if (!view) return inWindow;
    std::optional<AffineTransform> fromWindow = view->transformToWindow().inverted();
    return fromWindow ? fromWindow->apply(inWindow) : inWindow;
}

Point View::convertPointFromView(Point p, const View* view) const {
    platform::assertMainThread();
    Point inWindow = view ? view->transformToWindow().apply(p) : p;
    std::optional<AffineTransform> fromWindow = transformToWindow().inverted();
    return fromWindow ? fromWindow->apply(inWindow) : inWindow;
}

Rect View::convertRectToView(Rect r, const View* view) const {
    platform::assertMainThread();
    AffineTransform t = transformToWindow();
    if (view) {
        if (auto inverse = view->transformToWindow().inverted()) t = t.concat(*inverse);
    }
    return boundingBox(t, r);
}

Rect View::convertRectFromView(Rect r, const View* view) const {
    platform::assertMainThread();
    AffineTransform t = view ? view->transformToWindow() : AffineTransform::identity();
    if (auto inverse = transformToWindow().inverted()) t = t.concat(*inverse);
    return boundingBox(t, r);
}

Point View::convertPointToScreen(Point p) const {
    platform::assertMainThread();
    Point inWindow = convertPointToView(p, nullptr);
    Point origin = window_ ? window_->frame().origin : Point{};
    return {inWindow.x + origin.x, inWindow.y + origin.y};
}

Rect View::convertRectToScreen(Rect r) const {
    platform::assertMainThread();
    Rect inWindow = convertRectToView(r, nullptr);
    Point origin = window_ ? window_->frame().origin : Point{};
    return inWindow.offsetBy(origin.x, origin.y);
}

void View::setAlphaValue(double alpha) {
    platform::assertMainThread();
    alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    setNeedsDisplay();
}

void View::displayTree(Graphics& g) {
    platform::assertMainThread();
    needsDisplay_ = false;
    if (hidden_) return;
    g.saveGraphicsState();
    g.concat(transformToSuperview());
    g.setFlipped(isFlipped());
    g.clipToRect(bounds());
    if (alpha_ < 1) g.setGlobalAlpha(g.globalAlpha() * alpha_);
    drawRect(g, bounds());
    // A copy: a draw callback may rearrange the subviews.
    std::vector<std::shared_ptr<View>> subviews = subviews_;
    for (auto& subview : subviews) subview->displayTree(g);
    g.restoreGraphicsState();
}

}  // namespace platform

namespace platform {

bool View::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "frame") {
        const std::optional<Rect> frame = rectFromInterfaceValue(value);
        if (!frame) return false;
        setFrame(*frame);
        return true;
    }
    if (key == "hidden") {
        const std::optional<bool> hidden = value.boolValue();
        if (!hidden) return false;
        setHidden(*hidden);
        return true;
    }
    return Responder::setProperty(key, value);
}

bool View::addItem(std::shared_ptr<Object> item) {
    platform::assertMainThread();
    auto view = std::dynamic_pointer_cast<View>(item);
    if (!view) return false;
    addSubview(std::move(view));
    return true;
}

}  // namespace platform
