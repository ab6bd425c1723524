#include "VXKit/interface/VXHoverTracking.h"

#include "platform/ui/TrackingArea.h"
#include "platform/ui/View.h"

void VXInstallHoverTracking(platform::View& view) {
    using platform::TrackingArea;
    view.removeAllTrackingAreas();
    view.addTrackingRect(view.bounds(),
                         TrackingArea::mouseEnteredAndExited | TrackingArea::mouseMoved | TrackingArea::activeAlways);
}
