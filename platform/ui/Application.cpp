#include "platform/ui/Application.h"

#include "platform/events/EventDelivery.h"
#include "platform/events/EventMonitor.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SignalWatcher.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/PointerTracking.h"
#include "platform/ui/StatusBar.h"

#include <atomic>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

std::atomic<Application*> sharedApplication{nullptr};

bool isMouseEvent(EventType type) {
    return (type >= kEventLeftMouseDown && type <= kEventRightMouseDragged) ||
           (type >= kEventOtherMouseDown && type <= kEventOtherMouseDragged);
}

}  // namespace

Application::Application() {
    Application* expected = nullptr;
    if (!sharedApplication.compare_exchange_strong(expected, this))
        throw std::logic_error("an application already exists in this process");
    if (EventDelivery* delivery = EventDelivery::sharedIfAny()) {
        deliveries_ = delivery->observeDeliveries([self = self_.weak()](ProcessID receiver, const EventRef& event) {
            // Handled on the main thread, in the order delivered, whatever thread delivered it.
            RunLoop::main().perform([self, receiver, event] {
                if (Application* application = self.get()) application->receive(receiver, event);
            });
        });
    }
}

Application::~Application() {
    deliveries_.invalidate();
    sharedApplication.store(nullptr);
}

Application* Application::shared() { return sharedApplication.load(); }

int Application::main(std::vector<std::string> arguments) {
    platform::assertMainThread();
    Bundle& bundle = Bundle::mainBundle();
    InterfaceLoader::registerPlatformClasses(ClassRegistry::shared());
    std::shared_ptr<Application> app;
    const Value principal = bundle.objectForInfoDictionaryKey("NSPrincipalClass");
    if (const std::string* name = principal.asString()) {
        app = std::dynamic_pointer_cast<Application>(ClassRegistry::shared().make(*name));
        if (!app) {
            SystemLog::write(SystemLog::Level::Error,
                             "Application: the principal class " + *name + " is not a registered application class");
            return 1;
        }
    } else {
        app = std::make_shared<Application>();
    }
    app->arguments_ = std::move(arguments);
    const Value mainInterface = bundle.objectForInfoDictionaryKey("NSMainNibFile");
    if (const std::string* name = mainInterface.asString()) {
        auto loaded = InterfaceLoader::loadNamed(*name, *app);
        if (!loaded) {
            SystemLog::write(SystemLog::Level::Error, "Application: " + loaded.error().message);
            return 1;
        }
        app->keepObjects(std::move(loaded.value()));
    }
    app->run();
    return 0;
}

void Application::keepObjects(std::vector<std::shared_ptr<Object>> objects) {
    platform::assertMainThread();
    for (auto& object : objects) kept_.push_back(std::move(object));
}

void Application::finishLaunching() {
    platform::assertMainThread();
    if (launched_) return;
    launched_ = true;
    if (delegate_) delegate_->applicationDidFinishLaunching();
    NotificationCenter::defaultCenter().post(kDidFinishLaunchingNotification, this);
}

void Application::run() {
    platform::assertMainThread();
    if (running_) throw std::logic_error("the application is already running");
    if (terminating_) return;
    running_ = true;
    struct Ending {
        bool& running;
        ~Ending() { running = false; }
    } ending{running_};
    RunLoop& loop = RunLoop::main();
    // Signals become an orderly terminate on the main run loop, never work in the handler.
    SignalWatcher signals(loop, {SIGTERM, SIGINT}, [this](int) { terminate(); });
    auto guarded = [this](auto&& work) {
        try {
            work();
        } catch (...) {
            reportException(std::current_exception());
        }
    };
    guarded([this] { finishLaunching(); });
    while (!terminating_) {
        guarded([&loop] { loop.runOnce(RunLoopMode::Default, kDistantFuture); });
        // A signal raised during the pass ends the run before the clock moves on.
        guarded([&signals] { signals.deliverPending(); });
    }
}

void Application::terminate() {
    platform::assertMainThread();
    if (terminating_) return;
    terminating_ = true;
    if (delegate_) delegate_->applicationWillTerminate();
    NotificationCenter::defaultCenter().post(kWillTerminateNotification, this);
    // Settings are saved behind; what the delegate and the observers wrote is on disk before the
    // run ends.
    UserDefaults::standard().synchronize();
    RunLoop::main().stop();
}

void Application::activateIgnoringOtherApps(bool) {
    platform::assertMainThread();
    Workspace::shared().activateApplication(ProcessInfo::shared().processIdentifier());
}

bool Application::isActive() const {
    platform::assertMainThread();
    return Workspace::shared().frontmostApplicationPid() == ProcessInfo::shared().processIdentifier();
}

void Application::reopen() {
    platform::assertMainThread();
    // The shell has no windows of its own to bring back beyond what the delegate does.
    if (delegate_) delegate_->applicationShouldHandleReopen(false);
}

void Application::sendEvent(const EventRef& event) {
    platform::assertMainThread();
    if (!event) return;
    EventRef previous = std::exchange(currentEvent_, event);
    struct Restore {
        EventRef& current;
        EventRef previous;
        ~Restore() { current = std::move(previous); }
    } restore{currentEvent_, std::move(previous)};
    if (!StatusBar::system().handleMouseEvent(event)) router_.route(event);
}

void Application::receive(ProcessID receiver, const EventRef& event) {
    if (isMouseEvent(event->type())) {
        StatusBar::system().trackPointer(event->location());
        PointerTracking::update(event);
    }
    if (receiver == ProcessInfo::shared().processIdentifier()) {
        EventRef previous = std::exchange(currentEvent_, event);
        EventRef passed = EventMonitor::dispatchLocal(event);
        currentEvent_ = std::move(previous);
        if (passed) sendEvent(passed);
    } else {
        EventRef previous = std::exchange(currentEvent_, event);
        EventMonitor::dispatchGlobal(event);
        router_.routeGrabbed(event);
        currentEvent_ = std::move(previous);
    }
}

Object::Action Application::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    if (selector == "terminate:") return [this](Object*) { terminate(); };
    if (selector == "activateIgnoringOtherApps:") return [this](Object*) { activateIgnoringOtherApps(true); };
    return {};
}

bool Application::setOutlet(std::string_view name, std::shared_ptr<Object> object) {
    platform::assertMainThread();
    if (name != "delegate") return false;
    auto* delegate = dynamic_cast<ApplicationDelegate*>(object.get());
    if (!delegate) return false;
    delegate_ = delegate;
    kept_.push_back(std::move(object));
    return true;
}

void Application::reportException(std::exception_ptr error) {
    SystemLog::write(SystemLog::Level::Error, "Application: uncaught exception: " + describe(error));
}

std::string Application::describe(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
    return "no exception";
}

}  // namespace platform
