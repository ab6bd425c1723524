#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"

// Tells when the pointer has rested: for the dwell time within the dwell circle, counted from
// the start of dwell detection or from the last move that left the circle (which re-centres it
// there). It reads no clock: every move, start and timer wake comes with its time, so the same
// moves give the same dwells, and the mouse tap keeps the one timer that wakes it. A plain value;
// nothing it does allocates, so the tap may feed it every move.
//
// The pen counts too: while a pen is in proximity the circle is wider (a pen shakes), and the
// first dwell after the pen leaves the tablet is ignored (the pointer stays where the pen left,
// and nobody chose to rest there).
class SPDwellDetector {
public:
    // Below this dwell time every move pushes the dwell back (the dwell circle has radius 0).
    static constexpr double kSmallDwellCircleTime = 0.185;
    // A pen in proximity shakes: the dwell circle is this much wider.
    static constexpr double kPenDwellSlack = 3.0;
    // A timer that fires early by less than this counts as due (the fire date is a sum of doubles).
    static constexpr platform::TimeInterval kTimerSlack = 1e-9;

    // What the dwell timer's wake at some moment finds.
    struct Verdict {
        enum class Kind {
            none,         // no dwell is being detected: a wake left from before
            dwell,        // the pointer rested for the dwell time, until `time`
            dwellIgnore,  // the same, but the first since the pen left the tablet: no click
            rearm,        // moves pushed the dwell back: the timer is to wake again at `time`
        };
        Kind kind = Kind::none;
        platform::TimePoint time = 0;
        bool operator==(const Verdict&) const = default;
    };

    double dwellTime() const { return dwellTime_; }
    void setDwellTime(double seconds) { dwellTime_ = seconds; }
    double dwellRadius() const { return dwellRadius_; }
    void setDwellRadius(double points) { dwellRadius_ = points; }

    // As when the tap starts: no dwell pending, the circle centred at the origin, and a pen that
    // left earlier costs no dwell. The times and the pen's proximity stay.
    void reset();

    // Dwell detection starts at `now`: the dwell is due one dwell time later. The circle keeps
    // its centre; the first move outside it re-centres it.
    void startDwellDetect(platform::TimePoint now);
    void stopDwellDetect() { detecting_ = false; }
    bool isDwellDetecting() const { return detecting_; }
    // When the dwell is due; meaningful while detecting.
    platform::TimePoint deadline() const { return deadline_; }
    platform::Point dwellCenter() const { return dwellCenter_; }

    // A move of the pointer to `location` at `time` (the program's own moves too). True when it
    // left the dwell circle while detecting: the circle is centred there and the dwell is due one
    // dwell time after `time`.
    bool mouseMoved(platform::Point location, platform::TimePoint time);

    // The dwell timer woke at `now`. A dwell ends detection.
    Verdict timerFired(platform::TimePoint now);

    // Seconds since detection started or the dwell was last pushed back, at `now`; the dwell time
    // itself when not detecting.
    double dwelledTime(platform::TimePoint now) const;

    // A pen entered or left the tablet's proximity.
    void setTabletProximity(bool entering);
    bool tabletProximity() const { return tabletProximity_; }

private:
    double dwellRadiusNow() const;

    double dwellTime_ = 0;
    double dwellRadius_ = 0;
    platform::Point dwellCenter_;
    bool detecting_ = false;
    platform::TimePoint deadline_ = 0;
    bool tabletProximity_ = false;
    bool hasDwelledSincePenOffTablet_ = true;
};
