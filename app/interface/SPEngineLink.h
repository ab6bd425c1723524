#pragma once

#include "platform/foundation/Observable.h"

#include <functional>
#include <memory>

class SPAppDelegate;

// The application's way to the engine: what start-up, the status item and shut-down ask of it.
// The program's link drives the engine's shared instance; tests put a link of their own in its
// place. No call makes an engine except makeEngine. Main thread.
class SPEngineLink {
public:
    virtual ~SPEngineLink() = default;

    // The link in force (without one set: a link to no engine at all).
    static SPEngineLink& shared();
    // Null puts the link to no engine back.
    static void setShared(std::unique_ptr<SPEngineLink> link);
    // True once a link other than the link to no engine is set.
    static bool isSet();

    // Makes the engine with the delegate as its delegate (the delegate outlives it).
    virtual void makeEngine(SPAppDelegate& delegate) = 0;
    virtual bool hasEngine() const = 0;
    virtual void start() = 0;
    // Whether clicking is on; switching it on without the accessibility permission is refused
    // (the engine asks for the guide).
    virtual bool stillpressOn() const = 0;
    virtual void setStillpressOn(bool on) = 0;
    // The hold of the first-run welcome: no clicks meanwhile.
    virtual bool override() const = 0;
    virtual void setOverride(bool held) = 0;
    [[nodiscard]] virtual platform::Observation observeOverride(std::function<void()> changed) = 0;
    virtual bool mouseInActivationArea() const = 0;
    virtual void setMouseInActivationArea(bool in) = 0;
    virtual void saveClickCounts() = 0;
    // Releases a pressed drag, as switching clicking off would, without switching it off.
    virtual void endDragInProgress() = 0;
};
