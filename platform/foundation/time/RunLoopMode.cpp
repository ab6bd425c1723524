#include "platform/foundation/time/RunLoopMode.h"

namespace platform {

const char* runLoopModeName(RunLoopMode mode) {
    switch (mode) {
        case RunLoopMode::Default: return "kCFRunLoopDefaultMode";
        case RunLoopMode::EventTracking: return "NSEventTrackingRunLoopMode";
        case RunLoopMode::Modal: return "NSModalPanelRunLoopMode";
        case RunLoopMode::Common: return "kCFRunLoopCommonModes";
    }
    return "";
}

}  // namespace platform
