#pragma once

namespace platform {

// The application's delegate: told when launching has finished and when the application is
// about to terminate (on every way of quitting), and asked what to do when the user opens the
// running application again.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() {}
    virtual void applicationWillTerminate() {}
    // True lets the application do its own reopen handling (it has none beyond this call).
    virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
};

}  // namespace platform
