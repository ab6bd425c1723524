// The AT-SPI backend against a real application (gtk3-widget-factory), judged by what the
// application itself tells the test's own AT-SPI reader.
#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXElement.h"
#include "platform/access/AXNames.h"
#include "platform/access/AccessibilityTrust.h"
#include "platform/ui/WindowList.h"
#include "platform/x11/AtspiAccessibility.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace desktop;
using platform::AXAttributeValue;
using platform::AXElement;
using platform::AXError;
using platform::axErrorName;
namespace ax = platform::ax;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The backend in force for this process, on the desktop's buses.
struct Backend {
    explicit Backend(const RealDesktop& desktop) : environment(desktop.environment()) {}
    ScopedEnvironment environment;
    platform::x11::AtspiAccessibility backend;
    platform::ServiceInstallation<platform::AccessibilityBackend> installation{backend};
};

platform::Point desktopCentreOf(const Extents& extents) {
    return {static_cast<double>(extents.centreX()), static_cast<double>(extents.centreY())};
}

AXElement hitTestAt(platform::Point point, double timeout = 2.0) {
    platform::AXResult<AXElement> hit = AXElement::systemWide().withMessagingTimeout(timeout).elementAtPosition(
        static_cast<float>(point.x), static_cast<float>(point.y));
    if (!hit.ok()) throw std::runtime_error(std::string("hit test failed: ") + axErrorName(hit.error()));
    return hit.value();
}

// A desktop with the widget factory up and the backend in force.
struct FactoryDesktop {
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    Backend backend{desktop};
    AtspiProbe& atspi = desktop.atspi();

    // The first node of the role (and name) whose SENSITIVE state is `sensitive` (and, when it is,
    // that is ENABLED too: the factory has a sensitive check box that is "inconsistent").
    AtspiNode node(const std::string& role, const char* name, bool sensitive, bool singleLine = true) {
        for (const AtspiNode& node : atspi.find(*factory.node, role, name))
            if (atspi.has(node, ATSPI_STATE_SENSITIVE) == sensitive && atspi.has(node, ATSPI_STATE_SHOWING) &&
                (!sensitive || atspi.has(node, ATSPI_STATE_ENABLED)) &&
                (role != "text" || atspi.has(node, ATSPI_STATE_SINGLE_LINE) == singleLine))
                return node;
        throw std::runtime_error("the widget factory shows no " + role);
    }
    static platform::Point centreOf(const Extents& extents) { return desktopCentreOf(extents); }
    AXElement hitTest(platform::Point point, double timeout = 2.0) { return hitTestAt(point, timeout); }
};

std::string stringOf(const AXElement& element, const char* attribute) {
    platform::AXResult<AXAttributeValue> value = element.attributeValue(attribute);
    if (!value.ok()) return std::string("<") + axErrorName(value.error()) + ">";
    const std::string* text = value->asString();
    return text ? *text : "<not a string>";
}

std::optional<bool> boolOf(const AXElement& element, const char* attribute) {
    platform::AXResult<AXAttributeValue> value = element.attributeValue(attribute);
    return value.ok() ? value->boolValue() : std::nullopt;
}

struct RoleCase {
    const char* what;
    std::string atspiRole;
    const char* name;
    bool sensitive;
    bool singleLine;
    const char* role;
    const char* subrole;
};

const RoleCase kRoleCases[] = {
    {"an enabled check button", "check box", "checkbutton", true, true, "AXCheckBox", nullptr},
    {"an insensitive check button", "check box", "checkbutton", false, true, "AXCheckBox", nullptr},
    {"a toggle button", "toggle button", "togglebutton", true, true, "AXCheckBox", "AXToggle"},
    {"a radio button", "radio button", "radiobutton", true, true, "AXRadioButton", nullptr},
    {"a push button", "push button", "link button", true, true, "AXButton", nullptr},
    {"a slider", "slider", nullptr, true, true, "AXSlider", nullptr},
    {"an entry", "text", nullptr, true, true, "AXTextField", nullptr},
    {"a text view", "text", nullptr, true, false, "AXTextArea", nullptr},
};

}  // namespace

TEST(AtspiAccessibility, TheHitTestAnswersTheDeepestWidgetAtThePointWithItsRoleStateAndPlace) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    for (const RoleCase& row : kRoleCases) {
        SCOPED_TRACE(row.what);
        const AtspiNode node = world.node(row.atspiRole, row.name, row.sensitive, row.singleLine);
        const Extents extents = world.atspi.extents(node).value();
        const AXElement hit = world.hitTest(FactoryDesktop::centreOf(extents));
        EXPECT_EQ(stringOf(hit, ax::kRole), row.role);
        EXPECT_EQ(stringOf(hit, ax::kSubrole), row.subrole ? row.subrole : "<NoValue>");
        EXPECT_EQ(stringOf(hit, ax::kTitle), world.atspi.name(node).value());
        EXPECT_EQ(boolOf(hit, ax::kEnabled), row.sensitive);
        const platform::AXResult<AXAttributeValue> frame = hit.attributeValue(ax::kFrame);
        ASSERT_TRUE(frame.ok() && frame->asRect());
        EXPECT_EQ(*frame->asRect(), platform::Rect(extents.x, extents.y, extents.width, extents.height));
        EXPECT_EQ(hit.pid().valueOr(-1), world.factory.pid());
        const platform::AXResult<std::vector<std::string>> names = hit.attributeNames();
        ASSERT_TRUE(names.ok());
        for (const char* listed : {ax::kRole, ax::kTitle, ax::kEnabled, ax::kParent, ax::kWindow, ax::kPosition})
            EXPECT_NE(std::find(names->begin(), names->end(), listed), names->end()) << listed;
    }
}

TEST(AtspiAccessibility, AnElementLeadsToItsWindowAndThroughItsParentsToItsApplication) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    const AtspiNode box = world.node("check box", "checkbutton", true);
    const AXElement hit = world.hitTest(FactoryDesktop::centreOf(world.atspi.extents(box).value()));

    const platform::AXResult<AXAttributeValue> window = hit.attributeValue(ax::kWindow);
    ASSERT_TRUE(window.ok() && window->asElement());
    EXPECT_EQ(stringOf(*window->asElement(), ax::kRole), "AXWindow");
    EXPECT_EQ(stringOf(*window->asElement(), ax::kSubrole), "AXStandardWindow");

    std::vector<std::string> roles;
    AXElement current = hit;
    // As the kit walks: while the element lists "AXParent".
    for (int level = 0; level < 40; ++level) {
        roles.push_back(stringOf(current, ax::kRole));
        const std::vector<std::string> names = current.attributeNames().valueOr({});
        if (std::find(names.begin(), names.end(), ax::kParent) == names.end()) break;
        platform::AXResult<AXAttributeValue> parent = current.attributeValue(ax::kParent);
        ASSERT_TRUE(parent.ok() && parent->asElement()) << axErrorName(parent.error());
        current = *parent->asElement();
    }
    ASSERT_GE(roles.size(), 3u);
    EXPECT_EQ(roles.front(), "AXCheckBox");
    EXPECT_EQ(roles.back(), "AXApplication");
    EXPECT_EQ(roles[roles.size() - 2], "AXWindow");
    EXPECT_EQ(current, AXElement::application(world.factory.pid()));
    EXPECT_EQ(stringOf(current, ax::kTitle), "gtk3-widget-factory");
    const platform::AXResult<AXAttributeValue> windows = current.attributeValue(ax::kWindows);
    ASSERT_TRUE(windows.ok() && windows->asArray());
    EXPECT_NE(std::find(windows->asArray()->begin(), windows->asArray()->end(), window.value()),
              windows->asArray()->end());
}

TEST(AtspiAccessibility, ValuesAndPressesAreTheApplicationsOwn) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    // An entry the user typed into answers what it holds.
    const AtspiNode entry = world.node("text", nullptr, true);
    const platform::Point inEntry = FactoryDesktop::centreOf(world.atspi.extents(entry).value());
    world.desktop.user().moveTo(static_cast<int>(inEntry.x), static_cast<int>(inEntry.y));
    world.desktop.user().click();
    world.desktop.user().keyDown("Control_L");
    world.desktop.user().tap("a");
    world.desktop.user().keyUp("Control_L");
    for (const char* key : {"w", "o", "r", "d"}) world.desktop.user().tap(key);
    ASSERT_TRUE(eventually([&] { return world.atspi.text(entry) == "word"; }, std::chrono::seconds(10)))
        << "the entry holds " << world.atspi.text(entry).value_or("nothing");
    const AXElement field = world.hitTest(inEntry);
    EXPECT_EQ(stringOf(field, ax::kRole), "AXTextField");
    EXPECT_EQ(stringOf(field, ax::kValue), "word");

    // A check box pressed through the interface toggles, and its value follows.
    const AtspiNode box = world.node("check box", "checkbutton", true);
    const AXElement check = world.hitTest(FactoryDesktop::centreOf(world.atspi.extents(box).value()));
    const bool wasChecked = world.atspi.has(box, ATSPI_STATE_CHECKED);
    EXPECT_EQ(check.attributeValue(ax::kValue).value().integerValue(), wasChecked ? 1 : 0);
    const platform::AXResult<std::vector<std::string>> actions = check.actionNames();
    ASSERT_TRUE(actions.ok());
    EXPECT_NE(std::find(actions->begin(), actions->end(), ax::kPressAction), actions->end());
    EXPECT_EQ(check.performAction(ax::kPressAction), AXError::Success);
    EXPECT_TRUE(
        eventually([&] { return world.atspi.has(box, ATSPI_STATE_CHECKED) != wasChecked; }, std::chrono::seconds(10)));
    EXPECT_EQ(check.attributeValue(ax::kValue).value().integerValue(), wasChecked ? 0 : 1);
    EXPECT_EQ(check.performAction("AXNoSuchAction"), AXError::ActionUnsupported);
}

TEST(AtspiAccessibility, AStoppedApplicationCannotCompleteWithinItsTimeOutAndAnswersOnceItContinues) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    const AtspiNode box = world.node("check box", "checkbutton", true);
    const platform::Point point = FactoryDesktop::centreOf(world.atspi.extents(box).value());
    const AXElement check = world.hitTest(point).withMessagingTimeout(0.3);

    ::kill(world.factory.pid(), SIGSTOP);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(check.attributeValue(ax::kTitle).error(), AXError::CannotComplete);
    double waited = secondsSince(start);
    EXPECT_GE(waited, 0.3);
    EXPECT_LT(waited, 1.3);
    start = Clock::now();
    EXPECT_EQ(
        AXElement::systemWide().withMessagingTimeout(0.3).elementAtPosition(float(point.x), float(point.y)).error(),
        AXError::CannotComplete);
    waited = secondsSince(start);
    EXPECT_GE(waited, 0.3);
    EXPECT_LT(waited, 1.3);

    ::kill(world.factory.pid(), SIGCONT);
    EXPECT_EQ(stringOf(check.withMessagingTimeout(5), ax::kTitle), "checkbutton");
    EXPECT_EQ(stringOf(world.hitTest(point), ax::kRole), "AXCheckBox");
}

TEST(AtspiAccessibility, AnApplicationQuittingWhileItsElementIsReadGivesAClearError) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    const AtspiNode box = world.node("check box", "checkbutton", true);
    const platform::Point point = FactoryDesktop::centreOf(world.atspi.extents(box).value());
    const AXElement check = world.hitTest(point);

    std::atomic<bool> stop{false};
    std::atomic<int> unclear{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop.load()) {
            for (const char* attribute : {ax::kRole, ax::kTitle, ax::kWindow, ax::kFrame, ax::kChildren, ax::kParent}) {
                platform::AXResult<AXAttributeValue> value = check.withMessagingTimeout(2).attributeValue(attribute);
                const bool clear = value.ok() || value.error() == AXError::InvalidUIElement ||
                                   (value.error() == AXError::NoValue && attribute == std::string(ax::kChildren));
                if (!clear) ++unclear;
                ++reads;
            }
        }
    });
    ASSERT_TRUE(eventually([&] { return reads.load() > 20; }, std::chrono::seconds(10)));
    world.factory.process->signal(SIGTERM);
    EXPECT_TRUE(world.factory.process->waitForExit(std::chrono::seconds(10)));
    const int readsAtExit = reads.load();
    EXPECT_TRUE(eventually([&] { return reads.load() > readsAtExit + 20; }, std::chrono::seconds(10)));
    stop = true;
    reader.join();
    EXPECT_EQ(unclear.load(), 0) << "reads of a quitting application answered other than its value or InvalidUIElement";
    EXPECT_EQ(check.attributeValue(ax::kTitle).error(), AXError::InvalidUIElement);
    EXPECT_EQ(check.performAction(ax::kPressAction), AXError::InvalidUIElement);
    EXPECT_EQ(AXElement::systemWide().elementAtPosition(float(point.x), float(point.y)).error(), AXError::NoValue);
}

TEST(AtspiAccessibility, WithoutAnAccessibilityBusNothingIsTrustedAndNothingWaitsOrSpins) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop({.accessibilityBus = false});
    desktop.launch({"gtk3-widget-factory"}, false);
    Backend backend(desktop);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(platform::AccessibilityTrust::isProcessTrusted());
    EXPECT_FALSE(platform::AccessibilityTrust::isProcessTrustedWithPrompt(true));
    EXPECT_EQ(AXElement::systemWide().elementAtPosition(100, 100).error(), AXError::APIDisabled);
    EXPECT_TRUE(AXElement::application(1).isNull());
    EXPECT_LT(secondsSince(start), 2.0);

    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::getrusage(RUSAGE_SELF, &after);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    const double cpu =
        seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime);
    EXPECT_LT(cpu, 0.1) << "the process worked while nothing was asked of it";
}

TEST(AtspiAccessibility, TrustIsTheDesktopsSwitchThePromptTurnsItOnAndLosingTheBusLosesIt) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop({.accessibilityEnabled = false});
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    Backend backend(desktop);
    EXPECT_FALSE(platform::AccessibilityTrust::isProcessTrusted());
    EXPECT_EQ(AXElement::application(factory.pid()), AXElement());
    EXPECT_FALSE(desktop.accessibilityBus().isEnabled());

    EXPECT_TRUE(platform::AccessibilityTrust::isProcessTrustedWithPrompt(true));
    EXPECT_TRUE(desktop.accessibilityBus().isEnabled()) << "the prompt switches accessibility on";
    const AXElement application = AXElement::application(factory.pid());
    EXPECT_EQ(stringOf(application, ax::kRole), "AXApplication");

    desktop.accessibilityBus().process().end();
    EXPECT_TRUE(eventually([] { return !platform::AccessibilityTrust::isProcessTrusted(); }, std::chrono::seconds(10)));
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(application.attributeValue(ax::kRole).error(), AXError::APIDisabled);
    EXPECT_EQ(AXElement::systemWide().elementAtPosition(100, 100).error(), AXError::APIDisabled);
    EXPECT_LT(secondsSince(start), 1.0);
}

TEST(AtspiAccessibility, ThreadsAskAtOnceAndEachGetsItsOwnAnswer) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    struct Target {
        platform::Point point;
        std::string role;
    };
    const std::vector<Target> targets = {
        {FactoryDesktop::centreOf(world.atspi.extents(world.node("check box", "checkbutton", true)).value()),
         "AXCheckBox"},
        {FactoryDesktop::centreOf(world.atspi.extents(world.node("slider", nullptr, true)).value()), "AXSlider"},
        {FactoryDesktop::centreOf(world.atspi.extents(world.node("toggle button", "togglebutton", true)).value()),
         "AXCheckBox"},
    };
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            const Target& target = targets[t % targets.size()];
            for (int i = 0; i < 15; ++i) {
                platform::AXResult<AXElement> hit = AXElement::systemWide().withMessagingTimeout(5).elementAtPosition(
                    static_cast<float>(target.point.x), static_cast<float>(target.point.y));
                if (!hit.ok() || stringOf(hit.value(), ax::kRole) != target.role) ++wrong;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

namespace {

// What the X stacking order would say: one window in front of everything.
struct OneWindowInFront : platform::WindowList {
    platform::OnScreenWindow window;
    std::vector<platform::OnScreenWindow> onScreenWindows() const override { return {window}; }
};

}  // namespace

TEST(AtspiAccessibility, TheHitTestAsksOnlyTheOwnerOfTheFrontmostWindowThere) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    const Extents box = world.atspi.extents(world.node("check box", "checkbutton", true)).value();
    const platform::Point point = FactoryDesktop::centreOf(box);
    OneWindowInFront stacking;
    platform::ServiceInstallation<platform::WindowList> installed(stacking);

    stacking.window = {world.factory.pid(), platform::Rect(0, 0, 800, 600)};
    EXPECT_EQ(stringOf(world.hitTest(point), ax::kRole), "AXCheckBox");
    // A window of a process that shows no accessible interface covers the check button.
    stacking.window = {1, platform::Rect(box.x, box.y, box.width, box.height)};
    EXPECT_EQ(AXElement::systemWide().elementAtPosition(float(point.x), float(point.y)).error(), AXError::NoValue);
    // Where the list knows no window, the accessibility desktop alone decides.
    stacking.window.bounds = platform::Rect(0, 0, 1, 1);
    EXPECT_EQ(stringOf(world.hitTest(point), ax::kRole), "AXCheckBox");
}

TEST(AtspiAccessibility, AMenuBarItsTitlesAndTheItemsOfAnOpenMenu) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& demo = desktop.launch({"gtk3-demo-application"});
    Backend backend(desktop);
    AtspiProbe& atspi = desktop.atspi();
    const AtspiNode title = atspi.find(*demo.node, "menu", "Application").at(0);
    const platform::Point onTitle = desktopCentreOf(atspi.extents(title).value());

    const platform::AXResult<AXAttributeValue> bar = AXElement::application(demo.pid()).attributeValue(ax::kMenuBar);
    ASSERT_TRUE(bar.ok() && bar->asElement()) << axErrorName(bar.error());
    EXPECT_EQ(stringOf(*bar->asElement(), ax::kRole), "AXMenuBar");
    const AXElement titleItem = hitTestAt(onTitle);
    EXPECT_EQ(stringOf(titleItem, ax::kRole), "AXMenuBarItem");
    EXPECT_EQ(stringOf(titleItem, ax::kTitle), "Application");
    EXPECT_EQ(boolOf(titleItem, ax::kEnabled), true);
    EXPECT_EQ(boolOf(titleItem, ax::kSelected), false);
    EXPECT_EQ(titleItem.attributeValue(ax::kParent).value(), bar.value());

    // The user opens the menu: its title is selected, and its items lie above the window.
    desktop.user().moveTo(static_cast<int>(onTitle.x), static_cast<int>(onTitle.y));
    desktop.user().click();
    ASSERT_TRUE(eventually([&] { return atspi.has(title, ATSPI_STATE_SELECTED); }, std::chrono::seconds(10)));
    EXPECT_EQ(boolOf(titleItem, ax::kSelected), true);
    const AtspiNode item = atspi.find(title, "menu item", "New").at(0);
    ASSERT_TRUE(eventually([&] { return atspi.has(item, ATSPI_STATE_SHOWING); }, std::chrono::seconds(10)));
    const platform::Point onItem = desktopCentreOf(atspi.extents(item).value());
    const AXElement newItem = hitTestAt(onItem);
    EXPECT_EQ(stringOf(newItem, ax::kRole), "AXMenuItem");
    EXPECT_EQ(stringOf(newItem, ax::kTitle), "New");
    EXPECT_EQ(newItem.attributeValue(ax::kParent).value(), AXAttributeValue(titleItem));

    // Closed again, the place shows the window's own content.
    desktop.user().tap("Escape");
    ASSERT_TRUE(eventually([&] { return !atspi.has(item, ATSPI_STATE_SHOWING); }, std::chrono::seconds(10)));
    EXPECT_NE(stringOf(hitTestAt(onItem), ax::kRole), "AXMenuItem");
    EXPECT_EQ(boolOf(titleItem, ax::kSelected), false);

    // A submenu's item is selected while its submenu is open, and the submenu's items are hit.
    const AtspiNode preferences = atspi.find(*demo.node, "menu", "Preferences").at(0);
    const platform::Point onPreferences = desktopCentreOf(atspi.extents(preferences).value());
    desktop.user().moveTo(static_cast<int>(onPreferences.x), static_cast<int>(onPreferences.y));
    desktop.user().click();
    const AtspiNode color = atspi.find(preferences, "menu", "Color").at(0);
    ASSERT_TRUE(eventually([&] { return atspi.has(color, ATSPI_STATE_SHOWING); }, std::chrono::seconds(10)));
    const platform::Point onColor = desktopCentreOf(atspi.extents(color).value());
    const AXElement colorItem = hitTestAt(onColor);
    EXPECT_EQ(stringOf(colorItem, ax::kRole), "AXMenuItem");
    EXPECT_EQ(boolOf(colorItem, ax::kSelected), false);
    desktop.user().moveTo(static_cast<int>(onColor.x), static_cast<int>(onColor.y));
    const AtspiNode red = atspi.find(color, "radio menu item", "Red").at(0);
    ASSERT_TRUE(eventually([&] { return atspi.has(red, ATSPI_STATE_SHOWING); }, std::chrono::seconds(10)));
    EXPECT_EQ(boolOf(colorItem, ax::kSelected), true);
    const AXElement redItem = hitTestAt(desktopCentreOf(atspi.extents(red).value()));
    EXPECT_EQ(stringOf(redItem, ax::kRole), "AXMenuItem");
    EXPECT_EQ(stringOf(redItem, ax::kTitle), "Red");
    EXPECT_EQ(redItem.attributeValue(ax::kParent).value(), AXAttributeValue(colorItem));
    desktop.user().tap("Escape");
    desktop.user().tap("Escape");
}
