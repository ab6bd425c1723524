#include "VXKit/interface/VXNubWindow.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/interface/VXNubBezierPath.h"
#include "VXKit/interface/VXNubWindowView.h"

#include "platform/ui/ScreenList.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <functional>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// The frame of the first screen that holds the point; the zero rectangle when none does.
Rect screenHolding(Point p) {
    for (const platform::Screen& screen : platform::ScreenList::current())
        if (VXClosedRectContainsPoint(screen.frame, p)) return screen.frame;
    return {};
}

void forEachView(platform::View& view, const std::function<void(platform::View&)>& visit) {
    visit(view);
    for (const auto& subview : view.subviews()) forEachView(*subview, visit);
}

}  // namespace

VXNubWindow::VXNubWindow(Size boxSize, Point nubLocation, int nubPosition, double nubSize) : Panel(Rect(), true) {
    setOpaque(false);
    setBackgroundColor(platform::Color::clear());
    for (const char* key : {"boxSize", "nubLocation", "nubPosition", "nubSize"}) observeGeometryKey(key);
    avoidEdgeOverlap_ = true;
    setBoxSize(boxSize, nubLocation, nubPosition, nubSize);
}

VXNubWindow::~VXNubWindow() {
    // Views may outlive the window; none keeps pointing at it.
    if (platform::View* content = contentView()) {
        forEachView(*content, [this](platform::View& view) {
            auto* nubView = dynamic_cast<VXNubWindowView*>(&view);
            if (nubView && nubView->ownerWindow() == this) nubView->setOwnerWindow(nullptr);
        });
    }
}

void VXNubWindow::observeGeometryKey(const char* key) {
    ownObservations_.push_back(observe(key, [this](const platform::Change& change) {
        if (change.isPrior) return;
        updateGeometry();
        drawNubWindow();
    }));
}

double VXNubWindow::principalNubOffset(double side) const { return std::floor(side * 0.5); }

double VXNubWindow::nubOffsetForBoxSide(double side, double point, double min, double max, bool avoidEdges) const {
    const double p = principalNubOffset(side);
    if (!avoidEdges) return p;
    // The tip keeps clear of the box's rounded ends; a box too narrow for that keeps it in the
    // middle rather than beyond its own end.
    const double margin = std::min(nubSize_ + cornerRadius(), side / 2);
    const double low = min + screenMargin(), high = max - screenMargin();
    if (point - p < low) return std::max(point - low, margin);
    if (point + side - p > high) return std::min(point + side - high, side - margin);
    return p;
}

void VXNubWindow::updateGeometry() {
    boxFrame_ = Rect(Point{}, boxSize_);
    Rect f(Point{}, boxSize_);
    const Rect screen = screenHolding(nubLocation_);
    switch (nubPosition_) {
        case VXNubPositionBottom:
        case VXNubPositionTop:
            nubOffset_ =
                nubOffsetForBoxSide(boxSize_.width, nubLocation_.x, screen.minX(), screen.maxX(), avoidEdgeOverlap_);
            f.size.height += nubSize_;
            break;
        case VXNubPositionRight:
        case VXNubPositionLeft:
            nubOffset_ =
                nubOffsetForBoxSide(boxSize_.height, nubLocation_.y, screen.minY(), screen.maxY(), avoidEdgeOverlap_);
            f.size.width += nubSize_;
            break;
        default: break;  // no nub: the offset keeps its value
    }
    nubWindowPath_ = VXNubBezierPath::bezierPathWithNubRect(f, cornerRadius(), nubPosition_, nubSize_, nubOffset_);
    Point tip;
    switch (nubPosition_) {
        case VXNubPositionBottom:
            tip = {nubOffset_, -1};
            boxFrame_.origin.y = nubSize_;
            break;
        case VXNubPositionRight: tip = {f.size.width + 1, nubOffset_}; break;
        case VXNubPositionTop: tip = {nubOffset_, f.size.height + 1}; break;
        case VXNubPositionLeft:
            tip = {-1, nubOffset_};
            boxFrame_.origin.x = nubSize_;
            break;
        default: break;
    }
    nubWindowFrame_ = Rect(Point{nubLocation_.x - tip.x, nubLocation_.y - tip.y}, f.size);
}

void VXNubWindow::drawNubWindow() {
    setFrame(nubWindowFrame_, true);
    if (platform::View* content = contentView()) content->setNeedsDisplay();
}

void VXNubWindow::setBoxSize(Size boxSize, Point nubLocation, int nubPosition, double nubSize) {
    boxSize_ = boxSize;
    nubLocation_ = nubLocation;
    nubPosition_ = nubPosition;
    nubSize_ = nubSize;
    updateGeometry();
    drawNubWindow();
}

void VXNubWindow::setBoxSize(Size boxSize, Point nubLocation) {
    boxSize_ = boxSize;
    nubLocation_ = nubLocation;
    updateGeometry();
    drawNubWindow();
}

void VXNubWindow::setNubLocation(Point location) { setValueForKey("nubLocation", nubLocation_, location); }
void VXNubWindow::setBoxSize(Size size) { setValueForKey("boxSize", boxSize_, size); }
void VXNubWindow::setNubPosition(int position) { setValueForKey("nubPosition", nubPosition_, position); }
void VXNubWindow::setNubSize(double size) { setValueForKey("nubSize", nubSize_, size); }
void VXNubWindow::setAvoidEdgeOverlap(bool avoid) { setValueForKey("avoidEdgeOverlap", avoidEdgeOverlap_, avoid); }
