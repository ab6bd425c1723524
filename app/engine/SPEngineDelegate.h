#pragma once

// The engine's delegate (the application delegate): it shows the guides the engine asks for.
// Called on the main thread, from the main queue.
class SPEngineDelegate {
public:
    virtual ~SPEngineDelegate() = default;
    // Clicking was asked for without accessibility permission: guide the user to grant it.
    virtual void needsAX() = 0;
    // Clicking was switched on while the tutorial has never run.
    virtual void needsTutorial() = 0;
    // Permission went away while clicking was on: clicking has been switched off.
    virtual void warnAX() {}
};
