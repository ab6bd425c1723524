#pragma once

#include "platform/events/Event.h"
#include "platform/ui/TrackingArea.h"

namespace platform {

class View;

// Keeps the tracking areas of the process's views true to the pointer. An area is inside when
// it is active (TrackingArea's options), its view is shown in a window on screen, that window
// is the one under the pointer (windows that ignore the mouse are passed through) and the
// pointer lies in the area's rectangle. Every change of that is reported to the area: exits
// first, then entries, then movement (for a pointer movement). Callbacks may change any view or
// window; an area removed meanwhile is told nothing more. Main thread only.
class PointerTracking {
public:
    // Recomputes every area against the event's location (the pointer's place without one).
    static void update(const EventRef& event = nullptr);
    // One update at the end of the current run-loop pass, for changes of windows and views.
    static void setNeedsUpdate();

    // Whether the area of the view counts as inside now.
    static bool isInside(const View& view, const TrackingArea& area);
    // Exits for the view's own areas that are inside (its subviews leave one by one).
    static void viewWillLeaveWindow(View& view);
    // Exits for every area inside in the tree.
    static void windowDidOrderOut(View& contentView);
    // Marks every area of the tree outside, reporting nothing.
    static void forget(View& root);

    // The event being reported to an area's callback (an empty event at the pointer when the
    // change came from a window or view).
    static const Event& currentEvent();
};

}  // namespace platform
