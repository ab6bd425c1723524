#include "VXKit/VXStatusItemController.h"

VXStatusItemController& VXStatusItemController::sharedInstance() {
    // Heap-made and never destroyed: observers may reach it while the process ends.
    static VXStatusItemController* const shared = new VXStatusItemController;
    return *shared;
}
