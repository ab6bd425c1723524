// Notifications between applications as session-bus signals, judged by peers of their own on a
// private bus of the test's: dbus-monitor for the program's posts as they appear there, another
// client (Python's GDBus) for what other applications' signals may and may not make it do.
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/x11/SessionBusLink.h"
#include "platform/x11/SessionBusNotifications.h"
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/FileText.h"
#include "tests/desktop/support/ProgramWindows.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/SessionBus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>

using namespace desktop;
using namespace std::chrono_literals;
using platform::DistributedNotificationCenter;
using platform::Notification;
using platform::x11::SessionBusLink;
using platform::x11::SessionBusNotifications;

namespace {

constexpr const char* kPopupWillAppear = "com.quillfern.common.PopupWillAppear";

// Another application on the bus (Python's GDBus): emits each signal given (path, name,
// arguments), then stays connected for a second.
constexpr const char* kSender = R"(
import sys, time
from gi.repository import Gio, GLib
flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
bus = Gio.DBusConnection.new_for_address_sync(sys.argv[1], flags, None, None)
words = sys.argv[2:]
for i in range(0, len(words), 3):
    interface, member = words[i + 1].rsplit('.', 1)
    bus.emit_signal(None, words[i], interface, member, GLib.Variant.parse(None, words[i + 2], None, None))
bus.flush_sync(None)
time.sleep(1)
)";

// A private session bus in a folder of the test's own, and dbus-monitor on it watching the
// signals of an interface.
class WatchedBus {
public:
    explicit WatchedBus(const std::string& interface)
        : monitor_(
              {.argv = {"dbus-monitor", "--address", bus_.address(), "type='signal',interface='" + interface + "'"},
               .log = folder_ / "monitor.log"}) {
        // dbus-monitor says it is watching once it has become a monitor.
        if (!eventually(
                [&] {
                    return monitorLog().find("NameAcquired") != std::string::npos ||
                           monitorLog().find("NameLost") != std::string::npos;
                },
                10s))
            throw std::runtime_error("dbus-monitor did not start: " + monitorLog());
    }
    ~WatchedBus() {
        monitor_.end();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& address() const { return bus_.address(); }
    SessionBus& bus() { return bus_; }
    std::string monitorLog() const { return fileText(folder_ / "monitor.log"); }
    // Signals sent in order by another client of the bus, which stays connected a while after
    // (the bus can vouch only for a connected sender): path, name and arguments as GVariant text.
    void send(const std::vector<std::array<std::string, 3>>& signals) { sendOn(bus_.address(), signals); }
    static void sendOn(const std::string& address, const std::vector<std::array<std::string, 3>>& signals) {
        std::vector<std::string> argv = {"/usr/bin/python3", "-c", kSender, address};
        for (const auto& signal : signals) argv.insert(argv.end(), signal.begin(), signal.end());
        ChildProcess::output({.argv = argv});
    }

private:
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-bus-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the test's folder");
        return pattern;
    }

    std::filesystem::path folder_ = makeFolder();
    SessionBus bus_{folder_};
    ChildProcess monitor_;
};

// What this process's observers of one name, and of every name, hear while the main loop runs.
struct Heard {
    std::vector<Notification> named;
    std::vector<Notification> any;
    platform::Observation namedObservation = DistributedNotificationCenter::addObserver(
        {.name = kPopupWillAppear}, [this](const Notification& n) { named.push_back(n); });
    platform::Observation anyObservation =
        DistributedNotificationCenter::addObserver({}, [this](const Notification& n) { any.push_back(n); });

    // Runs the main loop until `count` notifications of the name have come, or 5 s have passed.
    bool waitForNamed(size_t count) {
        for (int pass = 0; pass < 250 && named.size() < count; ++pass) platform::RunLoop::main().runFor(0.02);
        return named.size() >= count;
    }
    void runFor(double seconds) { platform::RunLoop::main().runFor(seconds); }
};

// The main run loop bound to this thread for the test, as the desktop session binds it, before
// the bus thread hands it anything.
struct MainLoopOfThisThread {
    MainLoopOfThisThread() {
        platform::RunLoop::resetMain();
        platform::RunLoop::main();
    }
    ~MainLoopOfThisThread() { platform::RunLoop::resetMain(); }
};

struct Installed {
    MainLoopOfThisThread mainLoop;
    std::unique_ptr<SessionBusLink> link;
    SessionBusNotifications notifications;
    platform::ServiceInstallation<DistributedNotificationCenter::Bus> installation{notifications};
    Installed(const std::string& address, uid_t user)
        : link(SessionBusLink::open(address)), notifications(link.get(), user) {
        if (!link) throw std::runtime_error("the test's bus refused the connection");
    }
};

}  // namespace

TEST(SessionBusNotifications, NamesBecomeSignalsWhereD_BusCanCarryThem) {
    const auto popup = SessionBusNotifications::signalFor(kPopupWillAppear);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->path, "/com/quillfern/common");
    EXPECT_EQ(popup->interface, "com.quillfern.common");
    EXPECT_EQ(popup->member, "PopupWillAppear");
    for (const char* name : {"", "PopupWillAppear", "com.quillfern.common.", "com.quill-fern.Popup", ".Popup",
                             "com.quillfern.common.Popup Will", "com.1quillfern.Popup"})
        EXPECT_FALSE(SessionBusNotifications::signalFor(name)) << name;
}

TEST(SessionBusNotifications, PostsAreSignalsOnTheBusAndReachThisProcessOnce) {
    WatchedBus bus("com.quillfern.common");
    Installed installed(bus.address(), getuid());
    Heard heard;
    DistributedNotificationCenter::postNotification({.name = kPopupWillAppear, .object = "com.quillfern.Stillpress"});
    ASSERT_TRUE(eventually([&] { return bus.monitorLog().find("member=PopupWillAppear") != std::string::npos; }, 5s));
    const std::string log = bus.monitorLog();
    EXPECT_NE(log.find("path=/com/quillfern/common; interface=com.quillfern.common; member=PopupWillAppear"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("string \"com.quillfern.Stillpress\""), std::string::npos) << log;
    ASSERT_TRUE(heard.waitForNamed(1));
    heard.runFor(0.3);  // its echo from the bus, were it taken, would have come by now
    ASSERT_EQ(heard.named.size(), 1u);
    EXPECT_EQ(heard.named[0].object, "com.quillfern.Stillpress");
}

TEST(SessionBusNotifications, AnotherApplicationsSignalIsHeardOnlyWhenWellFormedAndObserved) {
    WatchedBus bus("com.quillfern.common");
    Installed installed(bus.address(), getuid());
    Heard heard;
    // Not carried: a name nobody here observes, arguments of another shape, an object too long
    // to be a bundle identifier.
    // Carried in the end: the last, from whatever path.
    bus.send({{"/com/example", "com.example.Unobserved", "('com.example.Other',)"},
              {"/com/quillfern/common", kPopupWillAppear, "(5,)"},
              {"/com/quillfern/common", kPopupWillAppear, "('com.example.Other', 'more')"},
              {"/com/quillfern/common", kPopupWillAppear, "('" + std::string(300, 'x') + "',)"},
              {"/anywhere", kPopupWillAppear, "('com.example.Other',)"}});
    ASSERT_TRUE(heard.waitForNamed(1)) << bus.monitorLog();
    heard.runFor(0.3);
    ASSERT_EQ(heard.named.size(), 1u);
    EXPECT_EQ(heard.named[0].object, "com.example.Other");
    EXPECT_EQ(heard.any.size(), 1u);
}

TEST(SessionBusNotifications, SignalsOfAnotherUsersProcessesDoNothing) {
    WatchedBus bus("com.quillfern.common");
    // Every client of the test's bus is this user's: taken as another's, none may reach the
    // observers, while this process's own posts still do.
    Installed installed(bus.address(), getuid() + 1);
    Heard heard;
    bus.send({{"/com/quillfern/common", kPopupWillAppear, "('com.example.Other',)"}});
    heard.runFor(0.5);
    EXPECT_TRUE(heard.named.empty());
    DistributedNotificationCenter::postNotification({.name = kPopupWillAppear, .object = "com.quillfern.Stillpress"});
    ASSERT_TRUE(heard.waitForNamed(1));
    EXPECT_EQ(heard.named[0].object, "com.quillfern.Stillpress");
}

TEST(SessionBusNotifications, ABusThatGoesAwayLeavesPostsToThisProcessWithoutAHang) {
    WatchedBus bus("com.quillfern.common");
    auto installed = std::make_unique<Installed>(bus.address(), getuid());
    Heard heard;
    bus.bus().process().end();
    ASSERT_TRUE(eventually([&] { return installed->link->isClosed(); }, 5s));
    DistributedNotificationCenter::postNotification({.name = kPopupWillAppear, .object = "com.quillfern.Stillpress"});
    ASSERT_TRUE(heard.waitForNamed(1));
    const auto started = std::chrono::steady_clock::now();
    installed.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST(DesktopBus, ThePopUpIsAnnouncedOnTheBusAndAnotherApplicationsPopUpTakesItAway) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world({{"SPShortcut.FnEquiv", functionKey(96)}});  // F5 asks for the pop-up
    RealDesktop& desktop = world.desktop;
    ChildProcess monitor({.argv = {"dbus-monitor", "--address", desktop.sessionBusAddress(),
                                   "type='signal',interface='com.quillfern.common'"},
                          .log = desktop.folder() / "monitor.log"});
    const std::filesystem::path monitorLog = desktop.folder() / "monitor.log";
    ASSERT_TRUE(eventually([&] { return fileText(monitorLog).find("NameAcquired") != std::string::npos; }, 10s));
    const auto popup = [&]() -> std::optional<ProgramWindow> {
        for (const ProgramWindow& window : programWindows(desktop.display()))
            if (window.takesInput && window.width > 4 * window.height) return window;
        return std::nullopt;
    };
    const auto send = [&](const std::string& object) {
        WatchedBus::sendOn(desktop.sessionBusAddress(),
                           {{"/com/quillfern/common", kPopupWillAppear, "('" + object + "',)"}});
    };

    const AtspiNode entry = editableEntry(world.atspi, *world.factory.node, "entry");
    const Extents field = *world.atspi.extents(entry);
    desktop.user().moveTo(field.x + 60, field.centreY());
    desktop.user().tap("F5");
    ASSERT_TRUE(world.run.waitForLine("popup: ", 10s)) << world.run.transcript();
    ASSERT_TRUE(eventually([&] { return popup().has_value(); }, 5s));
    ASSERT_TRUE(eventually(
        [&] { return fileText(monitorLog).find("string \"com.quillfern.Stillpress\"") != std::string::npos; }, 5s))
        << fileText(monitorLog);

    // A pop-up of the program's own kind (its own identifier) takes nothing away.
    send("com.quillfern.Stillpress");
    EXPECT_TRUE(popup().has_value());
    // Another application's does.
    send("com.example.Other");
    EXPECT_TRUE(eventually([&] { return !popup().has_value(); }, 5s)) << world.run.transcript();
}
