// The status item where the desktop shows it: as a status notifier item on a panel that hosts
// them (a minimal watcher and host of the test's own, a peer on the session bus in Python's
// GDBus, with gdbus asking the item and pressing it as a panel does), and as an icon in a real
// system tray (trayer), judged by the X server's tree (xwininfo) and the program's windows.
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/FileText.h"
#include "tests/desktop/support/ProgramWindows.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/ScreenPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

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
        if (!eventually([&] { return fileText(log).find("watching") != std::string::npos; }, 10s))
            throw std::runtime_error("the test's watcher did not start: " + fileText(log));
    }
    // What gdbus, another client of the bus, answers for a call.
    std::string gdbus(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv = {"gdbus", "call", "--address", desktop.sessionBusAddress()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return ChildProcess::output({.argv = argv});
    }
    // The bus name the program's item registered with the watcher, once it has.
    std::optional<std::string> registeredItem() {
        const std::string text = fileText(log);
        const size_t at = text.find("org.kde.StatusNotifierItem-");
        if (at == std::string::npos) return std::nullopt;
        return text.substr(at, text.find('\n', at) - at);
    }
};

// The program's icon docked in the tray, as xwininfo's tree shows it: its place on the screen.
struct DockedIcon {
    int x = 0, y = 0, width = 0, height = 0;
};
std::optional<DockedIcon> dockedIcon(RealDesktop& desktop) {
    const std::string tree =
        ChildProcess::output({.argv = {"xwininfo", "-root", "-tree"}, .environment = desktop.environment()});
    // A window of the program's inside trayer's panel: "  21x22+1+1  +1+777" after its class.
    const std::regex line(R"(\("stillpress" "Stillpress"\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))");
    for (std::sregex_iterator it(tree.begin(), tree.end(), line), end; it != end; ++it) {
        const DockedIcon icon{std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[1]), std::stoi((*it)[2])};
        if (icon.y > 100) return icon;  // the panel lies at the bottom; the program's own windows do not
    }
    return std::nullopt;
}

ChildProcess startTray(RealDesktop& desktop) {
    return ChildProcess({.argv = {"trayer", "--edge", "bottom", "--align", "left", "--widthtype", "pixel", "--width",
                                  "200", "--height", "24", "--SetDockType", "false"},
                         .environment = desktop.environment(),
                         .log = desktop.folder() / "trayer.log"});
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(DesktopTray, TheIconDocksInTheTrayARestOnItSwitchesClickingOnAndItsClickOpensTheMenu) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    desktop.launchWidgetFactory();
    ChildProcess tray = startTray(desktop);
    ASSERT_TRUE(eventually(
        [&] {
            return ChildProcess::output({.argv = {"xwininfo", "-root", "-tree"}, .environment = desktop.environment()})
                       .find("\"panel\": (\"panel\" \"trayer\")") != std::string::npos;
        },
        10s));
    StillpressRun& run = desktop.startStillpress({{"AutoClickOn", false}, {"StatusItemHover", true}});
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    std::optional<DockedIcon> icon;
    ASSERT_TRUE(eventually([&] { return (icon = dockedIcon(desktop)).has_value(); }, 10s)) << run.transcript();
    EXPECT_EQ(icon->height, 22);
    EXPECT_FALSE(statusItemWindow(desktop.display()).has_value());
    // Drawn: the X server's picture of the icon holds the item's dark shape on the bar's colour.
    const platform::Bitmap screen = captureScreen(desktop.display());
    int dark = 0;
    for (int y = icon->y; y < icon->y + icon->height; ++y)
        for (int x = icon->x; x < icon->x + icon->width; ++x)
            if (screen.colorAt(x, y).red < 0.5) ++dark;
    EXPECT_GT(dark, 10);
    writeScreenPicture(screen, "desktop-tray-icon");

    // Resting on the icon switches clicking on, as on the bar; the next rest there clicks it.
    const size_t onBefore = countOf(run.transcript(), "clicking: on");
    desktop.user().moveTo(icon->x + icon->width / 2, icon->y + icon->height / 2);
    ASSERT_TRUE(eventually([&] { return countOf(run.transcript(), "clicking: on") > onBefore; }, 10s))
        << run.transcript();
    // Away to the tray's empty end and back: a rest there clicks the empty panel, nothing else.
    desktop.user().moveTo(icon->x + 150, icon->y + icon->height / 2);
    ASSERT_TRUE(run.waitForLine("click: ", 10s)) << run.transcript();
    desktop.user().moveTo(icon->x + icon->width / 2, icon->y + icon->height / 2);
    ASSERT_TRUE(eventually([&] { return statusMenuOpen(desktop.display()); }, 10s)) << run.transcript();
    desktop.user().tap("Escape");
    ASSERT_TRUE(eventually([&] { return !statusMenuOpen(desktop.display()); }, 10s)) << run.transcript();

    // Without the tray the item is its window again.
    tray.end();
    EXPECT_TRUE(eventually([&] { return statusItemWindow(desktop.display()).has_value(); }, 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("the system tray went away", 1s)) << run.transcript();
}

TEST(DesktopStatusNotifier, TheItemRegistersWithTheHostAnswersItsPropertiesAndOpensTheMenuWhenActivated) {
    SKIP_WITHOUT_REAL_DESKTOP();
    WatchedDesktop world;
    StillpressRun& run = world.desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    std::optional<std::string> name;
    ASSERT_TRUE(eventually([&] { return (name = world.registeredItem()).has_value(); }, 10s)) << fileText(world.log);
    EXPECT_EQ(*name, "org.kde.StatusNotifierItem-" + std::to_string(run.pid()) + "-1");
    EXPECT_FALSE(statusItemWindow(world.desktop.display()).has_value());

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
    ASSERT_TRUE(eventually([&] { return world.registeredItem().has_value(); }, 10s)) << fileText(world.log);
    EXPECT_FALSE(statusItemWindow(world.desktop.display()).has_value());
    world.watcher->end();
    ASSERT_TRUE(eventually([&] { return statusItemWindow(world.desktop.display()).has_value(); }, 10s))
        << run.transcript();
    EXPECT_TRUE(run.waitForLine("the status notifier host went away", 1s)) << run.transcript();
    // A rest on the window opens the menu, as on any desktop without a host.
    const std::optional<ProgramWindow> window = statusItemWindow(world.desktop.display());
    ASSERT_TRUE(window);
    world.desktop.user().moveTo(window->centreX(), window->height / 2);
    EXPECT_TRUE(eventually([&] { return statusMenuOpen(world.desktop.display()); }, 10s)) << run.transcript();
}

TEST(DesktopStatusNotifier, AHiddenIconRegistersNothingAndWithoutAHostTheItemIsAWindow) {
    SKIP_WITHOUT_REAL_DESKTOP();
    {
        WatchedDesktop world;
        StillpressRun& run = world.desktop.startStillpress({{"VXStatusItemHideIcon", true}});
        ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
        std::this_thread::sleep_for(1s);
        EXPECT_FALSE(world.registeredItem()) << fileText(world.log);
        EXPECT_FALSE(statusItemWindow(world.desktop.display()).has_value());
    }
    RealDesktop desktop;
    StillpressRun& run = desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return statusItemWindow(desktop.display()).has_value(); }, 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("no status notifier host", 1s)) << run.transcript();
}
