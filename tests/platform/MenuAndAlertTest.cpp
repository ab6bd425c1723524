#include "tests/support/TestDesktop.h"

#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

const char* currentModeName() {
    switch (RunLoop::main().currentMode()) {
        case RunLoopMode::EventTracking: return "EventTracking";
        case RunLoopMode::Modal: return "Modal";
        default: return "Default";
    }
}

// Records which timers fired while something modal ran: a default-mode timer must wait, a
// common-mode one must go on.
struct TimerProbe {
    TimerProbe() {
        defaultTimer = Timer::make(1.0, false, [this](Timer&) { defaultFiredAt = RunLoop::main().clock().now(); });
        commonTimer = Timer::make(1.0, false, [this](Timer&) { commonFiredAt = RunLoop::main().clock().now(); });
        RunLoop::main().addTimer(defaultTimer, RunLoopMode::Default);
        RunLoop::main().addTimer(commonTimer, RunLoopMode::Common);
    }
    std::shared_ptr<Timer> defaultTimer, commonTimer;
    double defaultFiredAt = -1, commonFiredAt = -1;
};

class Journal : public MenuDelegate {
public:
    void menuNeedsUpdate(Menu& /*menu*/) override { lines.push_back("needs-update"); }
    void menuWillOpen(Menu& /*menu*/) override { lines.push_back(std::string("will-open in ") + currentModeName()); }
    void menuDidClose(Menu& /*menu*/) override { lines.push_back("did-close"); }
    std::vector<std::string> lines;
};

class MenuAndAlertTest : public ::testing::Test {
protected:
    std::shared_ptr<Menu> makeMenu() {
        auto menu = std::make_shared<Menu>("Status");
        for (const char* title : {"Clicking On", "Preferences…", "Quit"}) {
            auto item = std::make_shared<MenuItem>(title);
            item->setAction([this](Object* sender) {
                journal.lines.push_back("action " + static_cast<MenuItem*>(sender)->title() + " in " +
                                        currentModeName());
            });
            menu->addItem(item);
        }
        menu->insertItem(MenuItem::separatorItem(), 2);
        menu->items()[1]->setEnabled(false);
        menu->setDelegate(&journal);
        return menu;
    }

    TestDesktop shell{DesktopSetup::shell()};
    Journal journal;
};

TEST_F(MenuAndAlertTest, AMenuTracksInTheEventTrackingModeUntilTheUserChooses) {
    auto menu = makeMenu();
    TimerProbe probe;
    shell.session.answers().chooseMenuItem("Quit", 2.0);
    std::shared_ptr<MenuItem> chosen;
    dispatch::asyncMain([&] { chosen = menu->popUp({100, 200}); });
    dispatch::afterMain(1.5, [&] { journal.lines.push_back(std::string("open in ") + currentModeName()); });
    RunLoop::main().runFor(5.0);

    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->title(), "Quit");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"needs-update", "will-open in Default", "open in EventTracking",
                                                       "did-close", "action Quit in Default"}));
    EXPECT_DOUBLE_EQ(probe.commonFiredAt, 1.0);   // went on while the menu tracked
    EXPECT_DOUBLE_EQ(probe.defaultFiredAt, 2.0);  // held until the menu closed
    EXPECT_FALSE(menu->isOpen());
    ASSERT_EQ(shell.session.answers().shownMenus().size(), 1u);
    EXPECT_EQ(shell.session.answers().shownMenus()[0].items,
              (std::vector<std::string>{"Clicking On", "Preferences…", "-", "Quit"}));
}

TEST_F(MenuAndAlertTest, AMenuWithoutAUsableChoiceClosesWithoutAction) {
    const struct {
        const char* name;
        std::function<void(platform::sim::SimAnswers&)> answer;
    } cases[] = {
        {"no scripted answer", [](auto&) {}},
        {"dismissed", [](auto& a) { a.dismissMenu(0.5); }},
        {"a disabled item", [](auto& a) { a.chooseMenuItem("Preferences…"); }},
        {"a title the menu lacks", [](auto& a) { a.chooseMenuItem("Help"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.lines.clear();
        auto menu = makeMenu();
        c.answer(shell.session.answers());
        EXPECT_EQ(menu->popUp({0, 0}), nullptr);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"needs-update", "will-open in Default", "did-close"}));
    }
}

TEST_F(MenuAndAlertTest, CancellingTrackingClosesTheMenuAtOnce) {
    auto menu = makeMenu();
    shell.session.answers().chooseMenuItem("Quit", 10.0);
    dispatch::afterMain(1.0, [&] { menu->cancelTracking(); });
    EXPECT_EQ(menu->popUp({0, 0}), nullptr);
    EXPECT_DOUBLE_EQ(shell.session.clock().now(), 1.0);
}

// Quitting while a menu or an alert is up ends it without a choice.
TEST_F(MenuAndAlertTest, TerminatingEndsAnOpenMenuOrAlertWithoutAChoice) {
    Application app;
    auto menu = makeMenu();
    shell.session.answers().chooseMenuItem("Quit", 5.0);
    shell.session.answers().pressAlertButton("OK", 5.0);
    std::shared_ptr<MenuItem> chosen = std::make_shared<MenuItem>();
    int response = 0;
    dispatch::asyncMain([&] {
        chosen = menu->popUp({0, 0});
        Alert alert;
        response = alert.runModal();
    });
    dispatch::afterMain(1.0, [&] { app.terminate(); });
    app.run();
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(response, Alert::kAbortResponse);
    EXPECT_DOUBLE_EQ(shell.session.clock().now(), 1.0);
    EXPECT_EQ(journal.lines.back(), "did-close");
}

TEST_F(MenuAndAlertTest, AnAlertRunsInTheModalModeAndAnswersThePressedButton) {
    TimerProbe probe;
    // The texts are shown as given, never used as formats.
    Alert alert = Alert::withMessage("Icon Hidden", "OK", std::string("Restore Now"), std::nullopt, "100% of %@ is %s");
    shell.session.answers().pressAlertButton("Restore Now", 3.0);
    std::string modeDuringAlert;
    dispatch::afterMain(0.5, [&] { modeDuringAlert = currentModeName(); });
    EXPECT_EQ(alert.runModal(), Alert::kAlternateReturn);
    EXPECT_DOUBLE_EQ(shell.session.clock().now(), 3.0);
    EXPECT_EQ(modeDuringAlert, "Modal");
    EXPECT_DOUBLE_EQ(probe.commonFiredAt, 1.0);
    EXPECT_DOUBLE_EQ(probe.defaultFiredAt, -1);
    RunLoop::main().runFor(0);
    EXPECT_DOUBLE_EQ(probe.defaultFiredAt, 3.0);
    const auto& shown = shell.session.answers().shownAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Icon Hidden");
    EXPECT_EQ(shown[0].informative, "100% of %@ is %s");
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK", "Restore Now"}));
}

TEST_F(MenuAndAlertTest, AlertButtonsAnswerTheirResponses) {
    const struct {
        std::optional<std::string> press;
        int response;
    } cases[] = {
        {std::nullopt, Alert::kFirstButtonReturn}, {"Quit", Alert::kFirstButtonReturn},
        {"Cancel", Alert::kSecondButtonReturn},    {"Later", Alert::kThirdButtonReturn},
        {"Nothing", Alert::kAbortResponse},
    };
    for (const auto& c : cases) {
        Alert alert;
        alert.setMessageText("Stillpress is already running.");
        for (const char* title : {"Quit", "Cancel", "Later"}) alert.addButton(title);
        if (c.press) shell.session.answers().pressAlertButton(*c.press);
        EXPECT_EQ(alert.runModal(), c.response) << c.press.value_or("(first)");
    }
    Alert bare;
    EXPECT_EQ(bare.runModal(), Alert::kFirstButtonReturn);
    EXPECT_EQ(bare.buttons()[0].title, "OK");
}

}  // namespace
