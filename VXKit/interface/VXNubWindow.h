#pragma once

#include "VXKit/interface/VXNubPosition.h"

#include "platform/foundation/Geometry.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Panel.h"

// The kit's speech balloon: a borderless, non-activating floating panel whose shape is a
// rounded box with a nub on one side, the nub's tip pointing at a screen point. Along the nub's
// side the box slides to stay on the screen that holds the point.
//
// Positions are screen coordinates (y up); the path, box frame and nub offset are the window's
// own (origin at its bottom left). The location lies one point beyond the drawn tip, outside the
// window. boxSize, nubLocation, nubPosition and nubSize are observable and each change made
// through their setters recomputes the geometry and redraws; avoidEdgeOverlap is observable
// too.
//
// Subclasses that answer another cornerRadius or principalNubOffset set their geometry again at
// the end of their constructor (the base one computes it before they exist).
class VXNubWindow : public platform::Panel {
public:
    VXNubWindow(platform::Size boxSize, platform::Point nubLocation, int nubPosition, double nubSize);
    ~VXNubWindow() override;

    // The nub offset when the box need not move: half the side, rounded down.
    virtual double principalNubOffset(double side) const;
    // The nub offset along one axis: side is the length of the nub's side, point the location
    // along it, [min, max] the screen along it.
    double nubOffsetForBoxSide(double side, double point, double min, double max, bool avoidEdges) const;
    virtual double cornerRadius() const { return 6; }
    // How far the box keeps from the screen's edges along the nub's side when it slides; none
    // here, so the box may end at the edge.
    virtual double screenMargin() const { return 0; }

    void updateGeometry();
    // Sets the frame to nubWindowFrame, drawing at once, and marks the views for drawing.
    virtual void drawNubWindow();
    // Stores the values without change notices, then recomputes and redraws once.
    void setBoxSize(platform::Size boxSize, platform::Point nubLocation, int nubPosition, double nubSize);
    void setBoxSize(platform::Size boxSize, platform::Point nubLocation);

    platform::Point nubLocation() const { return nubLocation_; }
    void setNubLocation(platform::Point location);
    platform::Size boxSize() const { return boxSize_; }
    void setBoxSize(platform::Size size);
    int nubPosition() const { return nubPosition_; }
    void setNubPosition(int position);
    double nubSize() const { return nubSize_; }
    void setNubSize(double size);
    bool avoidEdgeOverlap() const { return avoidEdgeOverlap_; }
    void setAvoidEdgeOverlap(bool avoid);

    double nubOffset() const { return nubOffset_; }
    const platform::BezierPath& nubWindowPath() const { return nubWindowPath_; }
    platform::Rect nubWindowFrame() const { return nubWindowFrame_; }
    platform::Rect boxFrame() const { return boxFrame_; }

private:
    void observeGeometryKey(const char* key);

    platform::Point nubLocation_;
    platform::Size boxSize_;
    int nubPosition_ = VXNubPositionBottom;
    double nubSize_ = 0;
    bool avoidEdgeOverlap_ = true;
    double nubOffset_ = 0;
    platform::BezierPath nubWindowPath_;
    platform::Rect nubWindowFrame_;
    platform::Rect boxFrame_;
    std::vector<platform::Observation> ownObservations_;
};
