#pragma once

namespace platform {
class View;
}

// The hover tracking of the kit's buttons: every tracking area of the view is removed and one is
// added over its bounds that reports the pointer entering, leaving and moving, active whether or
// not the application is (options 0x83), reporting to the view itself.
void VXInstallHoverTracking(platform::View& view);
