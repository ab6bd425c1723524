// The status item as a status notifier item, where the desktop's panel hosts them: a minimal
// watcher and host of the test's own (a peer on the session bus, in Python's GDBus), and gdbus
// asking the item and pressing it as a panel does.
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/ProgramWindows.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

// Owns org.kde.StatusNotifierWatcher, says a host is registered, and prints each item that
// registers with it: "registered <sender> <service>".
constexpr const char* kWatcherScript = R"(
import sys
from gi.repository import Gio, GLib
XML = '''<node><interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
</interface></node>'''
items = []
def call(connection, sender, path, interface, method, parameters, invocation):
    if method == 'RegisterStatusNotifierItem':
        items.append(parameters[0])
        print('registered', sender, parameters[0], flush=True)
    invocation.return_value(None)
def get(connection, sender, path, interface, name):
    if name == 'RegisteredStatusNotifierItems': return GLib.Variant('as', items)
    if name == 'IsStatusNotifierHostRegistered': return GLib.Variant('b', True)
    return GLib.Variant('i', 0)
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.register_object('/StatusNotifierWatcher', Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], call, get, None)
def acquired(connection, name): print('watching', flush=True)
Gio.bus_own_name_on_connection(bus, 'org.kde.StatusNotifierWatcher', Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
)";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A desktop with an application (so that its accessibility answers and the program clicks) and
// the test's watcher.
struct WatchedDesktop {
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    std::filesystem::path log = desktop.folder() / "watcher.log";
    std::unique_ptr<ChildProcess> watcher;

    WatchedDesktop() {
        const std::filesystem::path script = desktop.folder() / "watcher.py";
        std::ofstream(script) << kWatcherScript;
        watcher = std::make_unique<ChildProcess>(ChildProcess::Launch{
            .argv = {"/usr/bin/python3", script.string()}, .environment = desktop.environment(), .log = log});
        if (!eventually([&] { return readFile(log).find("watching") != std::string::npos; }, 10s))
            throw std::runtime_error("the test's watcher did not start: " + readFile(log));
    }
    // What gdbus, another client of the bus, answers for a call.
    std::string gdbus(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {"gdbus", "call", "--address", desktop.sessionBusAddress()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return ChildProcess::output({.argv = argv});
    }
    // The bus name the program's item registered with the watcher, once it has.
    std::optional<std::string> registeredItem() {
        const std::string text = readFile(log);
        const size_t at = text.find("org.kde.StatusNotifierItem-");
        if (at == std::string::npos) return std::nullopt;
        return text.substr(at, text.find('\n', at) - at);
    }
};

bool statusMenuOpen(const std::string& display) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.overrideRedirect && window.y == 22 && window.height > 100) return true;
    return false;
}

bool statusItemWindowShown(const std::string& display) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.y == 0 && window.height == 22 && window.width < 60) return true;
    return false;
}

}  // namespace

TEST(DesktopStatusNotifier, TheItemRegistersWithTheHostAnswersItsPropertiesAndOpensTheMenuWhenActivated) {
    SKIP_WITHOUT_REAL_DESKTOP();
    WatchedDesktop world;
    StillpressRun& run = world.desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    std::optional<std::string> name;
    ASSERT_TRUE(eventually([&] { return (name = world.registeredItem()).has_value(); }, 10s)) << readFile(world.log);
    EXPECT_EQ(*name, "org.kde.StatusNotifierItem-" + std::to_string(run.pid()) + "-1");
    EXPECT_FALSE(statusItemWindowShown(world.desktop.display()));

    const std::string properties =
        world.gdbus({"--dest", *name, "--object-path", "/StatusNotifierItem", "--method",
                     "org.freedesktop.DBus.Properties.GetAll", "org.kde.StatusNotifierItem"});
    for (const char* expected : {"'Id': <'stillpress'>", "'Title': <'Stillpress'>", "'Status': <'Active'>",
                                 "'Category': <'ApplicationStatus'>", "'ItemIsMenu': <false>"})
        EXPECT_NE(properties.find(expected), std::string::npos) << expected << "\n" << properties;
    // The icon: one picture of the bar's height, with something drawn in it.
    const size_t icon = properties.find("'IconPixmap': <[(");
    ASSERT_NE(icon, std::string::npos) << properties;
    EXPECT_NE(properties.find(", 22, [", icon), std::string::npos) << properties.substr(icon, 80);
    const std::string pixels = properties.substr(icon, properties.find("])]", icon) - icon);
    EXPECT_TRUE(std::regex_search(pixels, std::regex("0x(?!00)"))) << pixels.substr(0, 200);

    // The panel's left click and its context click each open the status menu; Escape closes it.
    for (const char* method : {"org.kde.StatusNotifierItem.Activate", "org.kde.StatusNotifierItem.ContextMenu"}) {
        SCOPED_TRACE(method);
        world.gdbus({"--dest", *name, "--object-path", "/StatusNotifierItem", "--method", method, "10", "10"});
        ASSERT_TRUE(eventually([&] { return statusMenuOpen(world.desktop.display()); }, 10s)) << run.transcript();
        world.desktop.user().tap("Escape");
        ASSERT_TRUE(eventually([&] { return !statusMenuOpen(world.desktop.display()); }, 10s)) << run.transcript();
    }

    // On the bus the program still sleeps while nothing happens.
    std::this_thread::sleep_for(2s);
    const long before = wakeUps(run.pid());
    std::this_thread::sleep_for(5s);
    EXPECT_LT(wakeUps(run.pid()) - before, 5) << run.transcript();

    // At the end the item leaves the bus with the program.
    run.process().signal(SIGTERM);
    ASSERT_TRUE(run.process().waitForExit(10s));
    const std::string owner =
        ChildProcess::output({.argv = {"dbus-send", "--bus=" + world.desktop.sessionBusAddress(), "--print-reply",
                                       "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus.NameHasOwner", "string:" + *name}});
    EXPECT_NE(owner.find("boolean false"), std::string::npos) << owner;
}

TEST(DesktopStatusNotifier, WhenTheHostGoesAwayTheItemBecomesAWindowThatStillOpensTheMenu) {
    SKIP_WITHOUT_REAL_DESKTOP();
    WatchedDesktop world;
    StillpressRun& run = world.desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    ASSERT_TRUE(eventually([&] { return world.registeredItem().has_value(); }, 10s)) << readFile(world.log);
    EXPECT_FALSE(statusItemWindowShown(world.desktop.display()));
    world.watcher->end();
    ASSERT_TRUE(eventually([&] { return statusItemWindowShown(world.desktop.display()); }, 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("the status notifier host went away", 1s)) << run.transcript();
    // A rest on the window opens the menu, as on any desktop without a host.
    for (const ProgramWindow& window : programWindows(world.desktop.display()))
        if (window.y == 0 && window.height == 22 && window.width < 60)
            world.desktop.user().moveTo(window.centreX(), window.height / 2);
    EXPECT_TRUE(eventually([&] { return statusMenuOpen(world.desktop.display()); }, 10s)) << run.transcript();
}

TEST(DesktopStatusNotifier, AHiddenIconRegistersNothingAndWithoutAHostTheItemIsAWindow) {
    SKIP_WITHOUT_REAL_DESKTOP();
    {
        WatchedDesktop world;
        StillpressRun& run = world.desktop.startStillpress({{"VXStatusItemHideIcon", true}});
        ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
        std::this_thread::sleep_for(1s);
        EXPECT_FALSE(world.registeredItem()) << readFile(world.log);
        EXPECT_FALSE(statusItemWindowShown(world.desktop.display()));
    }
    RealDesktop desktop;
    StillpressRun& run = desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return statusItemWindowShown(desktop.display()); }, 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("no status notifier host", 1s)) << run.transcript();
}
