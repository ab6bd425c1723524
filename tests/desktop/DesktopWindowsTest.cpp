// The program's own windows on a real X11 desktop: X windows that the user dwells on and clicks,
// beside gtk3-widget-factory, judged by what the application (AT-SPI) and the X server report.
#include "platform/foundation/PropertyList.h"
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/ProgramWindows.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/ScreenPicture.h"
#include "tests/desktop/support/ServerGrabs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

// The clicks panel: the program's window that takes input and is taller than wide.
std::optional<ProgramWindow> clicksPanel(const std::string& display) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.takesInput && window.height > 2 * window.width) return window;
    return std::nullopt;
}

// The panel's buttons as the shipped layout stacks them, by their centres' distance from the
// panel's top.
constexpr int kOnOffButton = 36;
constexpr int kDoubleClickButton = 111;
// The pop-up's buttons in their row, by their centres' place from the window's top left.
constexpr int kPopupDoubleClickX = 67;
constexpr int kPopupButtonsY = 13;
// The preferences' Clicking pane: the long end of its wait slider, from the window's top left.
constexpr int kWaitSliderLongerX = 410;
constexpr int kWaitSliderY = 177;

void restFor(double dwells) {
    std::this_thread::sleep_for(std::chrono::duration<double>(dwells * StillpressRun::kDwellTimeSeconds));
}

}  // namespace

TEST(DesktopWindows, TheClicksPanelChoosesADoubleClickForTheWordAndItsOnOffButtonStopsClicking) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world({{"ClicksPanelShown", true}});
    StillpressRun& run = world.run;
    XTestUser& user = world.desktop.user();
    ASSERT_TRUE(run.waitForLine("clicks panel made", 10s)) << run.transcript();
    std::optional<ProgramWindow> panel;
    ASSERT_TRUE(eventually([&] { return (panel = clicksPanel(world.desktop.display())).has_value(); }, 5s));
    EXPECT_TRUE(panel->overrideRedirect);
    EXPECT_EQ(panel->pid, static_cast<unsigned long>(run.pid()));

    // A rest on the panel's Double-Click button chooses the double click; a rest on the word makes it.
    InputRecorder& recorder = world.desktop.recorder();
    const AtspiNode entry = editableEntry(world.atspi, *world.factory.node, "entry");
    const Extents field = *world.atspi.extents(entry);
    user.moveTo(panel->centreX(), panel->y + kDoubleClickButton);
    ASSERT_TRUE(run.waitForLine("symbol: Double-Click", 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("click: PanelButtonClick at", 1s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("on a window of Stillpress (press+release)", 1s)) << run.transcript();
    user.moveTo(field.x + 60, field.centreY());
    ASSERT_TRUE(run.waitForLine("click: Double-Click at", 10s)) << run.transcript();
    // The word is selected: what the user types next takes its place.
    user.tap("z");
    EXPECT_TRUE(eventually([&] { return world.atspi.text(entry) == "z"; }, 5s))
        << world.atspi.text(entry).value_or("?") << "\n"
        << run.transcript();

    // The On-Off button switches clicking off: a rest on a check box then changes nothing.
    user.moveTo(panel->centreX(), panel->y + kOnOffButton);
    EXPECT_TRUE(run.waitForLine("clicking: off", 10s)) << run.transcript();
    const AtspiNode box = sensitiveCheckBox(world.atspi, *world.factory.node);
    const bool wasChecked = world.atspi.has(box, ATSPI_STATE_CHECKED);
    const Extents frame = *world.atspi.extents(box);
    const size_t mark = recorder.mark();
    user.moveTo(frame.centreX(), frame.centreY());
    restFor(4);
    EXPECT_EQ(world.atspi.has(box, ATSPI_STATE_CHECKED), wasChecked);
    EXPECT_EQ(masterEventCount(recorder.buttonEventsSince(mark), "RawButtonPress"), 0u) << run.transcript();
    EXPECT_TRUE(HeldInput::query(world.desktop.display()).none())
        << HeldInput::query(world.desktop.display()).describe();
}

TEST(DesktopWindows, ThePopUpClickMenuShowsAtThePointerAndADwellOnItsButtonMakesThatClickBeneath) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world({{"SPShortcut.FnEquiv", functionKey(96)}});  // F5 asks for the pop-up
    StillpressRun& run = world.run;
    XTestUser& user = world.desktop.user();
    const AtspiNode entry = editableEntry(world.atspi, *world.factory.node, "entry");
    const Extents field = *world.atspi.extents(entry);
    const int wordX = field.x + 60, wordY = field.centreY();
    user.moveTo(wordX, wordY);
    user.tap("F5");
    const std::string shown = "popup: Click, Double-Click, Triple-Click, Drag, HeldDrag at (" + std::to_string(wordX) +
                              ", " + std::to_string(wordY) + ")";
    ASSERT_TRUE(run.waitForLine(shown, 10s)) << run.transcript();
    // The pop-up: the program's window that takes input, wider than tall, its nub's tip at the
    // pointer.
    std::optional<ProgramWindow> popup;
    ASSERT_TRUE(eventually(
        [&] {
            for (const ProgramWindow& window : programWindows(world.desktop.display()))
                if (window.takesInput && window.width > 4 * window.height) popup = window;
            return popup.has_value();
        },
        5s));
    EXPECT_TRUE(popup->overrideRedirect);
    EXPECT_LE(popup->x, wordX);
    EXPECT_GE(popup->x + popup->width, wordX);
    EXPECT_NEAR(popup->y + popup->height, wordY, 2);

    // Its second button, the double click, chosen by a rest on it, is made where it was asked for.
    user.moveTo(popup->x + kPopupDoubleClickX, popup->y + kPopupButtonsY);
    ASSERT_TRUE(run.waitForLine("popup: Double-Click chosen", 10s)) << run.transcript();
    ASSERT_TRUE(run.waitForLine("click: Double-Click at (" + std::to_string(wordX) + ", " + std::to_string(wordY) +
                                    ") on AXTextField \"entry\" in Widget Factory (press+release x2)",
                                10s))
        << run.transcript();
    user.tap("z");
    EXPECT_TRUE(eventually([&] { return world.atspi.text(entry) == "z"; }, 5s))
        << world.atspi.text(entry).value_or("?") << "\n"
        << run.transcript();
    EXPECT_TRUE(HeldInput::query(world.desktop.display()).none())
        << HeldInput::query(world.desktop.display()).describe();
}

namespace {

// The status item's window: the program's strip of the bar's height at the top of the screen.
std::optional<ProgramWindow> statusItem(const std::string& display) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.y == 0 && window.height == 22 && window.width < 60) return window;
    return std::nullopt;
}

// The status menu's rows, by their centres' distance from the menu's top: four points of margin,
// 22 a row, 9 a separator ("Turn Off", separator, "Preferences…", "About", …, "Quit" last).
constexpr int kPreferencesRow = 46;
constexpr int kAboutRow = 68;
constexpr int kQuitRow = 196;

// Opens the status menu with a rest on the status item; the menu's window.
ProgramWindow openStatusMenu(RealDesktop& desktop, const StillpressRun& run) {
    const std::optional<ProgramWindow> item = statusItem(desktop.display());
    if (!item) throw std::runtime_error("the program shows no status item");
    desktop.user().moveTo(item->centreX(), item->y + item->height / 2);
    std::optional<ProgramWindow> menu;
    eventually(
        [&] {
            for (const ProgramWindow& window : programWindows(desktop.display()))
                if (window.overrideRedirect && window.y == item->y + item->height && window.height > 100) menu = window;
            return menu.has_value();
        },
        10s);
    if (!menu) throw std::runtime_error("no status menu came:\n" + run.transcript());
    return *menu;
}
ProgramWindow openStatusMenu(FactoryDesktop& world) { return openStatusMenu(world.desktop, world.run); }

bool statusMenuOpen(const std::string& display) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.overrideRedirect && window.y == 22 && window.height > 100) return true;
    return false;
}

std::optional<ProgramWindow> windowNamed(const std::string& display, const std::string& name) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.name == name) return window;
    return std::nullopt;
}

// A setting as the program saved it in its settings file; nothing while it is not there.
platform::Value savedSetting(const StillpressRun& run, const std::string& key) {
    const platform::Result<platform::Value> saved =
        platform::PropertyList::readFile(StillpressRun::settingsFile(run.home()));
    const platform::Value* value = saved ? saved->find(key) : nullptr;
    return value ? *value : platform::Value();
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(DesktopWindows, TheStatusMenuOpensThePreferencesWhoseDwellSliderSetsTheNextDwell) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    StillpressRun& run = world.run;
    XTestUser& user = world.desktop.user();
    const ProgramWindow menu = openStatusMenu(world);
    EXPECT_TRUE(run.waitForLine("on the status item of Stillpress (press+release)", 1s)) << run.transcript();
    // The menu holds the pointer and the keyboard while it is open.
    user.moveTo(menu.centreX(), menu.y + kPreferencesRow);
    ASSERT_TRUE(run.waitForLine("program: preferences asked for", 10s)) << run.transcript();
    std::optional<ProgramWindow> prefs;
    ASSERT_TRUE(eventually(
        [&] { return (prefs = windowNamed(world.desktop.display(), "Stillpress Preferences")).has_value(); }, 10s));
    EXPECT_FALSE(prefs->overrideRedirect);  // a titled window, the window manager's to manage

    // A rest at the long end of the Clicking pane's wait slider sets the longest wait.
    user.moveTo(prefs->x + kWaitSliderLongerX, prefs->y + kWaitSliderY);
    ASSERT_TRUE(run.waitForLine("setting: DwellTimeSeconds = ", 10s)) << run.transcript();
    double dwell = 0;
    ASSERT_TRUE(eventually(
        [&] {
            const platform::Result<platform::Value> saved =
                platform::PropertyList::readFile(StillpressRun::settingsFile(run.home()));
            const platform::Value* value = saved ? saved->find("DwellTimeSeconds") : nullptr;
            dwell = value ? value->doubleValue().value_or(0) : 0;
            return dwell > StillpressRun::kDwellTimeSeconds + 0.3;
        },
        10s))
        << dwell << "\n"
        << run.transcript();

    // The next rest clicks after the new wait, not the old one.
    const AtspiNode box = sensitiveCheckBox(world.atspi, *world.factory.node);
    const Extents frame = *world.atspi.extents(box);
    const size_t clicksBefore = countOf(run.transcript(), "click: Click at");
    user.moveTo(frame.centreX(), frame.centreY());
    const auto restBegan = std::chrono::steady_clock::now();
    ASSERT_TRUE(
        eventually([&] { return countOf(run.transcript(), "click: Click at") > clicksBefore; },
                   10s + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(dwell))))
        << run.transcript();
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - restBegan).count(), dwell * 0.9)
        << run.transcript();
}

TEST(DesktopWindows, TheAboutBoxOpensFromTheStatusMenuAndClosesOnEscape) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    StillpressRun& run = world.run;
    const ProgramWindow menu = openStatusMenu(world);
    world.desktop.user().moveTo(menu.centreX(), menu.y + kAboutRow);
    ASSERT_TRUE(run.waitForLine("program: about box asked for", 10s)) << run.transcript();
    // The about box: the program's window in the middle of the screen.
    const auto aboutBox = [&]() -> std::optional<ProgramWindow> {
        for (const ProgramWindow& window : programWindows(world.desktop.display()))
            if (window.takesInput && window.x > 200 && window.y > 100 && window.width >= 200) return window;
        return std::nullopt;
    };
    ASSERT_TRUE(eventually([&] { return aboutBox().has_value(); }, 10s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return !statusMenuOpen(world.desktop.display()); }, 5s));
    world.desktop.user().tap("Escape");
    EXPECT_TRUE(eventually([&] { return !aboutBox().has_value(); }, 5s)) << run.transcript();
    EXPECT_EQ(run.process().waitForExit(1s), std::nullopt) << "the program ended:\n" << run.transcript();
}

TEST(DesktopWindows, QuittingFromTheStatusMenuLeavesNoWindowGrabOrHeldInput) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world({{"ClicksPanelShown", true}});
    StillpressRun& run = world.run;
    const ProgramWindow menu = openStatusMenu(world);
    // While the menu is open the program holds the pointer and the keyboard: a press elsewhere or
    // Escape reaches no application.
    const ServerGrabs open = ServerGrabs::query(world.desktop.display());
    EXPECT_TRUE(open.pointerHeld && open.keyboardHeld);
    world.desktop.user().moveTo(menu.centreX(), menu.y + kQuitRow);
    EXPECT_EQ(run.process().waitForExit(15s), 0) << run.transcript();
    EXPECT_TRUE(programWindows(world.desktop.display(), true).empty());
    EXPECT_TRUE(ServerGrabs::query(world.desktop.display()).none());
    EXPECT_TRUE(HeldInput::query(world.desktop.display()).none())
        << HeldInput::query(world.desktop.display()).describe();
    // The application still takes the user's clicks.
    const AtspiNode box = sensitiveCheckBox(world.atspi, *world.factory.node);
    const bool wasChecked = world.atspi.has(box, ATSPI_STATE_CHECKED);
    const Extents frame = *world.atspi.extents(box);
    world.desktop.user().moveTo(frame.centreX(), frame.centreY());
    world.desktop.user().click();
    EXPECT_TRUE(eventually([&] { return world.atspi.has(box, ATSPI_STATE_CHECKED) != wasChecked; }, 5s));
}

namespace {

// Whether the screen shows the desktop as it was at each corner of the window (a pixel in from
// each): a window drawn as a box would cover them.
bool cornersShowTheDesktop(const platform::Bitmap& now, const platform::Bitmap& before, const ProgramWindow& window) {
    const int left = window.x + 1, right = window.x + window.width - 2;
    const int top = window.y + 1, bottom = window.y + window.height - 2;
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        if (x < 0 || y < 0 || x >= now.width() || y >= now.height()) continue;
        if (now.pixel(x, y) != before.pixel(x, y)) return false;
    }
    return true;
}

// How many pixels of the window's rectangle differ from what the screen showed before it.
int changedPixels(const platform::Bitmap& now, const platform::Bitmap& before, const ProgramWindow& window) {
    int changed = 0;
    for (int y = std::max(window.y, 0); y < std::min(window.y + window.height, now.height()); ++y)
        for (int x = std::max(window.x, 0); x < std::min(window.x + window.width, now.width()); ++x)
            if (now.pixel(x, y) != before.pixel(x, y)) ++changed;
    return changed;
}

// The frame of the factory's with that label, whatever role the toolkit gives it.
Extents frameNamed(AtspiProbe& atspi, const AtspiNode& application, const char* label) {
    for (const char* role : {"panel", "frame", "filler", "label"})
        for (const AtspiNode& node : atspi.find(application, role, label))
            if (const std::optional<Extents> extents = atspi.extents(node)) return *extents;
    throw std::runtime_error(std::string("the widget factory shows nothing labelled ") + label);
}

// The program's windows that take no input: the overlay's ring, flash and symbols.
std::vector<ProgramWindow> clickThroughWindows(const std::string& display) {
    std::vector<ProgramWindow> found;
    for (const ProgramWindow& window : programWindows(display))
        if (!window.takesInput) found.push_back(window);
    return found;
}

}  // namespace

TEST(DesktopWindows, PicturesOfTheScreenShowTheRingSymbolPanelAndPopUpOverTheApplicationWithoutBoxes) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    AtspiProbe& atspi = desktop.atspi();
    XTestUser& user = desktop.user();
    const std::string& display = desktop.display();
    const AtspiNode entry = editableEntry(atspi, *factory.node, "entry");
    const Extents field = *atspi.extents(entry);
    const int wordX = field.x + 60, wordY = field.centreY();
    // The application alone, before the program shows anything.
    user.warpTo(wordX, wordY + 300);
    const platform::Bitmap before = captureScreen(display);
    StillpressRun& run = desktop.startStillpress(
        {{"ClicksPanelShown", true}, {"DwellTimeSeconds", 1.5}, {"SPShortcut.FnEquiv", functionKey(96)}});
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    std::optional<ProgramWindow> panel;
    ASSERT_TRUE(eventually([&] { return (panel = clicksPanel(display)).has_value(); }, 10s));

    // The countdown ring around the resting pointer, over an empty frame of the application.
    const Extents empty = frameNamed(atspi, *factory.node, "Inset");
    user.moveTo(empty.centreX(), empty.centreY());
    platform::Bitmap countdown = before;
    std::vector<ProgramWindow> overlay;
    ASSERT_TRUE(eventually(
        [&] {
            overlay = clickThroughWindows(display);
            countdown = captureScreen(display);
            return !overlay.empty() && changedPixels(countdown, before, overlay.front()) > 40;
        },
        3s))
        << run.transcript();
    writeScreenPicture(countdown, "desktop-countdown");
    EXPECT_TRUE(cornersShowTheDesktop(countdown, before, overlay.front()));
    EXPECT_TRUE(cornersShowTheDesktop(countdown, before, *panel));
    EXPECT_GT(changedPixels(countdown, before, *panel), panel->width * panel->height / 2);
    ASSERT_TRUE(run.waitForLine("click: Click at", 10s)) << run.transcript();

    // The pop-up at the pointer, over the entry.
    user.moveTo(wordX, wordY);
    user.tap("F5");
    ASSERT_TRUE(run.waitForLine("popup: ", 10s)) << run.transcript();
    std::optional<ProgramWindow> popup;
    ASSERT_TRUE(eventually(
        [&] {
            for (const ProgramWindow& window : programWindows(display))
                if (window.takesInput && window.width > 4 * window.height) popup = window;
            return popup.has_value();
        },
        5s))
        << run.transcript();
    platform::Bitmap shown = before;
    ASSERT_TRUE(eventually(
        [&] {
            shown = captureScreen(display);
            return changedPixels(shown, before, *popup) > popup->width * popup->height / 2;
        },
        3s));
    writeScreenPicture(shown, "desktop-popup-and-panel");
    EXPECT_TRUE(cornersShowTheDesktop(shown, before, *popup));

    // The symbol of a click chosen on the panel, which follows the pointer to the empty frame.
    user.moveTo(popup->x + kPopupDoubleClickX, popup->y + kPopupButtonsY);
    ASSERT_TRUE(run.waitForLine("popup: Double-Click chosen", 10s)) << run.transcript();
    // The chosen click is made where the pop-up was opened, the pointer taken there for it: only
    // after it does the user's next move count.
    ASSERT_TRUE(run.waitForLine("click: Double-Click at", 10s)) << run.transcript();
    user.moveTo(panel->centreX(), panel->y + kDoubleClickButton);
    ASSERT_TRUE(run.waitForLine("symbol: Double-Click", 10s)) << run.transcript();
    user.moveTo(empty.centreX(), empty.centreY());
    std::vector<ProgramWindow> symbol;
    platform::Bitmap chosen = before;
    ASSERT_TRUE(eventually(
        [&] {
            symbol = clickThroughWindows(display);
            chosen = captureScreen(display);
            return !symbol.empty() && changedPixels(chosen, before, symbol.front()) > 40;
        },
        3s))
        << run.transcript();
    writeScreenPicture(chosen, "desktop-symbol");
    for (const ProgramWindow& window : symbol) EXPECT_TRUE(cornersShowTheDesktop(chosen, before, window));
}

namespace {

// The alert that follows hiding the status icon: OK (the default, at the right) and Restore Now
// beside it, by their centres' place from the alert's right and bottom edges.
constexpr int kRestoreNowFromRight = 170;
constexpr int kButtonsFromBottom = 34;

// What the X server holds of a window's property, as `xprop` prints it.
std::string xprop(const std::string& display, unsigned long window, const char* property) {
    return ChildProcess::output({.argv = {"xprop", "-display", display, "-id", std::to_string(window), property}});
}

// Hides the status icon as its user does, with an Option-click (Alt on this keyboard), and
// waits for the alert that tells how to bring it back.
ProgramWindow hideIconAndWaitForTheAlert(FactoryDesktop& world) {
    const std::optional<ProgramWindow> item = statusItem(world.desktop.display());
    if (!item) throw std::runtime_error("the program shows no status item");
    XTestUser& user = world.desktop.user();
    user.keyDown("Alt_L");
    user.moveTo(item->centreX(), item->y + item->height / 2, 50ms);
    user.click();
    user.keyUp("Alt_L");
    std::optional<ProgramWindow> alert;
    eventually([&] { return (alert = windowNamed(world.desktop.display(), "Icon Hidden")).has_value(); }, 10s);
    if (!alert) throw std::runtime_error("no alert came:\n" + world.run.transcript());
    return *alert;
}

}  // namespace

TEST(DesktopWindows, AnAlertIsAModalDialogThatADwellOrTheKeyboardAnswers) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    StillpressRun& run = world.run;
    const std::string& display = world.desktop.display();
    XTestUser& user = world.desktop.user();

    const ProgramWindow alert = hideIconAndWaitForTheAlert(world);
    EXPECT_TRUE(run.waitForLine("setting: VXStatusItemHideIcon = YES", 5s)) << run.transcript();
    EXPECT_FALSE(alert.overrideRedirect);
    EXPECT_NE(xprop(display, alert.id, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
    EXPECT_NE(xprop(display, alert.id, "_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
    EXPECT_NE(xprop(display, alert.id, "WM_TRANSIENT_FOR").find("window id #"), std::string::npos);
    EXPECT_FALSE(statusItem(display).has_value());

    // A rest on Restore Now: the program's own click answers it, and the icon is back.
    user.moveTo(alert.x + alert.width - kRestoreNowFromRight, alert.y + alert.height - kButtonsFromBottom);
    ASSERT_TRUE(run.waitForLine("on a window of Stillpress (press+release)", 10s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return !windowNamed(display, "Icon Hidden").has_value(); }, 5s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return statusItem(display).has_value(); }, 5s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("setting: VXStatusItemHideIcon = NO", 5s)) << run.transcript();

    // Hidden again, Return answers the default, OK: the icon stays hidden.
    const ProgramWindow again = hideIconAndWaitForTheAlert(world);
    user.moveTo(again.x + 10, again.y + 10, 50ms);  // on the alert, away from its buttons
    user.tap("Return");
    EXPECT_TRUE(eventually([&] { return !windowNamed(display, "Icon Hidden").has_value(); }, 5s)) << run.transcript();
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(statusItem(display).has_value());
    EXPECT_TRUE(eventually([&] { return savedSetting(run, "VXStatusItemHideIcon") == platform::Value(true); }, 5s))
        << run.transcript();
    EXPECT_EQ(run.process().waitForExit(500ms), std::nullopt) << "the program ended:\n" << run.transcript();
}

namespace {

// The guide's buttons at its bottom right (Continue on the welcome page, Done on the next), by
// their centres' place from the bubble's top left.
constexpr int kGuideButtonX = 306;
constexpr int kGuideButtonY = 201;

// The guide's bubble: the program's window that takes input, hanging just below the status item.
std::optional<ProgramWindow> guideBubble(const std::string& display, const ProgramWindow& item) {
    for (const ProgramWindow& window : programWindows(display))
        if (window.overrideRedirect && window.takesInput && window.y >= item.y + item.height &&
            window.y <= item.y + item.height + 10 && window.x < item.centreX() &&
            window.x + window.width > item.centreX() && window.height > 100)
            return window;
    return std::nullopt;
}

}  // namespace

TEST(DesktopWindows, AFirstRunShowsTheGuideBelowTheStatusItemAndGoingThroughItSwitchesClickingOn) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    StillpressRun& run = desktop.startStillpress({}, {}, StillpressRun::Start::first);  // an empty home
    const std::string& display = desktop.display();
    XTestUser& user = desktop.user();
    ASSERT_TRUE(run.waitForLine("guide: welcome", 20s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("clicking: off", 1s)) << run.transcript();
    std::optional<ProgramWindow> item, bubble;
    ASSERT_TRUE(eventually([&] { return (item = statusItem(display)).has_value(); }, 5s)) << run.transcript();
    ASSERT_TRUE(eventually([&] { return (bubble = guideBubble(display, *item)).has_value(); }, 5s)) << run.transcript();

    // The welcome page holds the engine until the user goes on: Continue is pressed by hand.
    user.moveTo(bubble->x + kGuideButtonX, bubble->y + kGuideButtonY);
    user.click();
    ASSERT_TRUE(run.waitForLine("guide: pressed \"Continue\"", 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("clicking: on", 5s)) << run.transcript();
    ASSERT_TRUE(run.waitForLine("guide: tutorial", 5s)) << run.transcript();

    // Resting on the next page's Done, the program presses it itself, and the guide goes.
    user.moveTo(bubble->x + kGuideButtonX - 40, bubble->y + kGuideButtonY + 40, 100ms);
    user.moveTo(bubble->x + kGuideButtonX, bubble->y + kGuideButtonY);
    ASSERT_TRUE(run.waitForLine("guide: pressed \"Done\"", 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("on a window of Stillpress (press+release)", 2s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return !guideBubble(display, *item).has_value(); }, 5s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return savedSetting(run, "AutoClickOn") == platform::Value(true); }, 5s))
        << run.transcript();
    EXPECT_EQ(savedSetting(run, "SP2HasRunTutorial"), platform::Value(true));

    // Clicking is on: a rest on the application's check box toggles it.
    AtspiProbe& atspi = desktop.atspi();
    const AtspiNode box = sensitiveCheckBox(atspi, *factory.node);
    const bool wasChecked = atspi.has(box, ATSPI_STATE_CHECKED);
    const Extents frame = *atspi.extents(box);
    user.moveTo(frame.centreX(), frame.centreY());
    EXPECT_TRUE(eventually([&] { return atspi.has(box, ATSPI_STATE_CHECKED) != wasChecked; }, 15s)) << run.transcript();
}

namespace {

// The preferences' toolbar item of the Apps pane and the pane's add button, from the window's
// top left; the open panel's rows (26 high below a margin of 16) and its default button, the
// panel's prompt, from its right and bottom edges.
constexpr int kAppsPaneX = 313, kAppsPaneY = 55;
constexpr int kAddApplicationX = 40, kAddApplicationY = 342;
constexpr int kPanelRowX = 60, kPanelFirstRowY = 29, kPanelRowHeight = 26;
constexpr int kPanelPromptFromRight = 59, kPanelButtonsFromBottom = 30;

// A window's id as xprop writes it.
std::string hex(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

// A folder of applications of the test's own for the program's XDG_DATA_DIRS: the widget
// factory's desktop file as installed, and one more.
std::filesystem::path applicationsFolder(const RealDesktop& desktop) {
    const std::filesystem::path data = desktop.folder() / "data";
    std::filesystem::create_directories(data / "applications");
    std::filesystem::copy_file("/usr/share/applications/gtk3-widget-factory.desktop",
                               data / "applications" / "gtk3-widget-factory.desktop");
    std::ofstream(data / "applications" / "org.example.Editor.desktop")
        << "[Desktop Entry]\nType=Application\nName=Another Editor\nExec=true %F\n";
    return data;
}

}  // namespace

TEST(DesktopWindows, TheAppsPanesOpenPanelListsTheDesktopsApplicationsAndADwellAddsOne) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    const std::filesystem::path data = applicationsFolder(desktop);
    StillpressRun& run =
        desktop.startStillpress({}, {}, StillpressRun::Start::later, {{"XDG_DATA_DIRS", data.string()}});
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    const std::string& display = desktop.display();
    XTestUser& user = desktop.user();
    const ProgramWindow menu = openStatusMenu(desktop, run);
    user.moveTo(menu.centreX(), menu.y + kPreferencesRow);
    std::optional<ProgramWindow> prefs;
    ASSERT_TRUE(eventually([&] { return (prefs = windowNamed(display, "Stillpress Preferences")).has_value(); }, 10s))
        << run.transcript();
    user.moveTo(prefs->x + kAppsPaneX, prefs->y + kAppsPaneY);
    ASSERT_TRUE(run.waitForLine("setting: PrefsLastUsedPanel = \"prefs-Apps\"", 10s)) << run.transcript();
    user.moveTo(prefs->x + kAddApplicationX, prefs->y + kAddApplicationY);

    // The panel: a dialog of the preferences, its title the prompt, a row for each application.
    std::optional<ProgramWindow> panel;
    ASSERT_TRUE(eventually([&] { return (panel = windowNamed(display, "Add")).has_value(); }, 10s)) << run.transcript();
    EXPECT_FALSE(panel->overrideRedirect);
    EXPECT_NE(xprop(display, panel->id, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
    EXPECT_NE(xprop(display, panel->id, "WM_TRANSIENT_FOR").find(hex(prefs->id)), std::string::npos)
        << xprop(display, panel->id, "WM_TRANSIENT_FOR") << " vs " << hex(prefs->id);
    EXPECT_EQ(panel->height, 16 + 2 * kPanelRowHeight + 16 + 28 + 16);

    // A rest on the second row (the list goes by name: Another Editor, Widget Factory) checks it,
    // a rest on the prompt adds it.
    const auto restAndClick = [&](int x, int y) {
        user.moveTo(x, y);
        return run.waitForLine(
            "click: Click at (" + std::to_string(x) + ", " + std::to_string(y) + ") on a window of Stillpress", 10s);
    };
    ASSERT_TRUE(restAndClick(panel->x + kPanelRowX, panel->y + kPanelFirstRowY + kPanelRowHeight)) << run.transcript();
    EXPECT_TRUE(windowNamed(display, "Add").has_value());
    ASSERT_TRUE(restAndClick(panel->x + panel->width - kPanelPromptFromRight,
                             panel->y + panel->height - kPanelButtonsFromBottom))
        << run.transcript();
    EXPECT_TRUE(eventually([&] { return !windowNamed(display, "Add").has_value(); }, 5s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("bundleId = \"gtk3-widget-factory\"", 5s)) << run.transcript();

    // Listed as an application not to click in: a rest on its check box now changes nothing.
    AtspiProbe& atspi = desktop.atspi();
    const AtspiNode box = sensitiveCheckBox(atspi, *factory.node);
    const bool wasChecked = atspi.has(box, ATSPI_STATE_CHECKED);
    const Extents frame = *atspi.extents(box);
    user.moveTo(frame.centreX(), frame.centreY());
    restFor(4);
    EXPECT_EQ(atspi.has(box, ATSPI_STATE_CHECKED), wasChecked) << run.transcript();
}
