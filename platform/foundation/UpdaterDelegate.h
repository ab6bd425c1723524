#pragma once

#include "platform/foundation/Value.h"

namespace platform {

class Updater;

// What the updater asks of the application.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    // Extra parameters for the feed request (none by default).
    virtual Array feedParametersForUpdater(Updater& /*updater*/, bool /*sendingSystemProfile*/) { return {}; }
    virtual void updaterDidFinishLoadingAppcast(Updater& /*updater*/) {}
};

}  // namespace platform
