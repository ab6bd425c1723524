#pragma once

#include "platform/foundation/Observable.h"

#include <memory>

// The process's one status-bar item, as far as the engine drives it: whether its icon shows
// enabled (clicking on with permission), whether the application has finished starting (its
// menu opens only then) and whether the engine is held (the menu stays shut). The item itself
// and its menu come with the platform's status bar. Observers hear "enabled" and "ready".
// Main thread.
class VXStatusItemController : public platform::Observable {
public:
    // Made on first use and kept for the rest of the run.
    static VXStatusItemController& sharedInstance();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { setValueForKey("enabled", enabled_, enabled); }
    bool ready() const { return ready_; }
    void setReady(bool ready) { setValueForKey("ready", ready_, ready); }
    bool override() const { return override_; }
    void setOverride(bool held) { setValueForKey("override", override_, held); }

private:
    bool enabled_ = false;
    bool ready_ = false;
    bool override_ = false;
};
