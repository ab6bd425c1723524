#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/EventRouter.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Bundle;

// The application shell: one per process. Application::main() makes the principal class named
// in Info.plist (through the class registry), loads the main interface file with the
// application as its owner (the file connects the "delegate" outlet) and runs.
//
// Life cycle: run() tells the delegate that launching has finished, then runs the main run loop
// in the default mode until terminate(). terminate() tells the delegate it will terminate
// (once, whichever way the quit came: the action "terminate:", a call, SIGTERM or SIGINT, which
// run() turns into a terminate on the main run loop), posts kWillTerminateNotification, waits
// until the standard defaults are saved, and ends every run of the main loop, nested menus and
// alerts included. An exception that escapes a
// run-loop callout is handed to reportException() and the run goes on.
//
// Events: the shell watches the session's deliveries. Events other applications receive go to
// the global event monitors (and the drags and release of a press one of our windows took to
// that window); events this application receives go through the local monitors and then to
// its status items or its windows (EventRouter); every mouse event moves the tracking areas of
// the status items and of our views. Main thread only.
class Application : public Object {
public:
    static constexpr const char* kWillTerminateNotification = "ApplicationWillTerminateNotification";
    static constexpr const char* kDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";

    Application();
    ~Application() override;

    // The application of the process, or null.
    static Application* shared();

    // The application main: 0 after a terminate; 1 when the principal class is not a registered
    // application class or the main interface file cannot be loaded (both logged). Without a
    // principal class in Info.plist a plain Application runs.
    static int main(std::vector<std::string> arguments = {});
    const std::vector<std::string>& arguments() const { return arguments_; }

    ApplicationDelegate* delegate() const { return delegate_; }
    // Not owned (the interface file's objects live as long as the application).
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }

    // Keeps the objects of an interface file alive as long as the application.
    void keepObjects(std::vector<std::shared_ptr<Object>> objects);

    void finishLaunching();
    bool hasFinishedLaunching() const { return launched_; }
    void run();
    bool isRunning() const { return running_; }
    void terminate();
    bool isTerminating() const { return terminating_; }

    // Makes this process frontmost and the owner of the menu bar.
    void activateIgnoringOtherApps(bool ignoring = true);
    bool isActive() const;
    // The user opened the running application again (Finder, Dock, Launchpad).
    void reopen();

    // The event being handled (during status-item actions and monitors), or null.
    const Event* currentEvent() const { return currentEvent_.get(); }
    // Hands an event this application received to its status items, else to its windows.
    void sendEvent(const EventRef& event);

    Object::Action actionNamed(std::string_view selector) override;
    bool setOutlet(std::string_view name, std::shared_ptr<Object> object) override;

protected:
    // Told of an exception that escaped a run-loop callout. The base logs it.
    virtual void reportException(std::exception_ptr error);
    static std::string describe(std::exception_ptr error);

private:
    void receive(ProcessID receiver, const EventRef& event);

    std::vector<std::string> arguments_;
    ApplicationDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<Object>> kept_;
    bool launched_ = false;
    bool running_ = false;
    bool terminating_ = false;
    EventRef currentEvent_;
    EventRouter router_;
    Observation deliveries_;
    // Lets deliveries queued for the main thread find out that the application has gone.
    WeakSelf<Application> self_{this};
};

}  // namespace platform
