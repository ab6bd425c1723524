// The alert and the open panel as windows of their own, answered on screen: by a click on a
// button (a dwell's or a hand's), Return or Escape.
#include "tests/support/TestDesktop.h"

#include "platform/events/Event.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/ui/Alert.h"
#include "platform/ui/AlertWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/OpenPanelWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

void press(Window& window, uint16_t keyCode, EventFlags flags = 0) {
    EventRef event = Event::makeKeyboard(nullptr, keyCode, true);
    event->setFlags(flags);
    window.keyDown(*event);
}

class ModalPanelWindowsTest : public ::testing::Test {
protected:
    // Runs `act` on the window half a second into its modal run; if the run goes on, it ends
    // at 5 s unanswered.
    template <class Panel, class Answer>
    Answer runActing(Panel& panel, const std::function<void(Panel&)>& act) {
        bool stop = false;
        dispatch::afterMain(0.5, [&] {
            shownAsKey = panel.isVisible() && panel.isKeyWindow();
            act(panel);
        });
        dispatch::afterMain(5.0, [&] { stop = true; });
        Answer answer = panel.run([&] { return !stop; });
        EXPECT_FALSE(panel.isVisible());
        return answer;
    }

    TestDesktop shell{DesktopSetup::shell()};
    bool shownAsKey = false;
};

Alert threeButtons(const char* second) {
    Alert alert;
    alert.setMessageText("Stillpress is already running.");
    alert.setInformativeText("100% of %@ cannot start while %s is running.");
    for (const char* title : {"Quit", second, "Later"}) alert.addButton(title);
    return alert;
}

}  // namespace

TEST_F(ModalPanelWindowsTest, AnAlertIsAnsweredByAClickOnAButtonReturnOrEscape) {
    using Act = std::function<void(AlertWindow&)>;
    const struct {
        const char* what;
        const char* secondButton;
        Act act;
        std::optional<size_t> answer;
    } cases[] = {
        {"a click on the second", "Cancel", [](AlertWindow& w) { w.buttons()[1]->performClick(); }, 1},
        {"a click on the third", "Cancel", [](AlertWindow& w) { w.buttons()[2]->performClick(); }, 2},
        {"Return: the default", "Cancel", [](AlertWindow& w) { press(w, kKeyCodeReturn); }, 0},
        {"Enter: the default", "Cancel", [](AlertWindow& w) { press(w, kKeyCodeKeypadEnter); }, 0},
        {"Escape: Cancel", "Cancel", [](AlertWindow& w) { press(w, kKeyCodeEscape); }, 1},
        {"Escape without Cancel: nothing", "Open", [](AlertWindow& w) { press(w, kKeyCodeEscape); }, std::nullopt},
        {"Return with Command: nothing", "Cancel",
         [](AlertWindow& w) { press(w, kKeyCodeReturn, kEventFlagMaskCommand); }, std::nullopt},
        {"two answers: the first", "Cancel",
         [](AlertWindow& w) {
             w.buttons()[2]->performClick();
             press(w, kKeyCodeReturn);
         },
         2},
    };
    // The window the user worked in has the keyboard again afterwards.
    Window worked(Rect(100, 100, 300, 200));
    worked.orderFront();
    for (const auto& c : cases) {
        worked.makeKeyWindow();
        const Alert alert = threeButtons(c.secondButton);
        AlertWindow window(alert);
        const auto answer = runActing<AlertWindow, std::optional<size_t>>(window, c.act);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_TRUE(shownAsKey) << c.what;
        EXPECT_TRUE(worked.isKeyWindow()) << c.what;
    }
}

TEST_F(ModalPanelWindowsTest, AnAlertShowsItsTextsAsGivenAndItsDefaultButtonAtTheRight) {
    const Alert alert = threeButtons("Cancel");
    AlertWindow window(alert);
    EXPECT_EQ(window.title(), "Stillpress is already running.");
    EXPECT_TRUE(window.isModalPanel());
    ASSERT_EQ(window.buttons().size(), 3u);
    EXPECT_GT(window.buttons()[0]->frame().minX(), window.buttons()[1]->frame().maxX());
    EXPECT_GT(window.buttons()[1]->frame().minX(), window.buttons()[2]->frame().maxX());
    EXPECT_EQ(window.buttons()[2]->title(), "Later");

    // A lone button is also what Escape answers.
    Alert lone;
    lone.addButton("OK");
    AlertWindow loneWindow(lone);
    EXPECT_EQ(loneWindow.cancelButton(), std::optional<size_t>(0));
    EXPECT_EQ(window.cancelButton(), std::optional<size_t>(1));
}

TEST_F(ModalPanelWindowsTest, AnOpenPanelAnswersTheCheckedChoicesAPageAtATime) {
    std::vector<OpenPanelWindow::Choice> choices;
    for (int i = 0; i < 13; ++i)
        choices.push_back({"App " + std::to_string(i), "/usr/share/applications/app" + std::to_string(i) + ".desktop"});
    using Paths = std::optional<std::vector<std::string>>;
    using Act = std::function<void(OpenPanelWindow&)>;
    const auto check = [](OpenPanelWindow& w, size_t row) { w.rows()[row]->performClick(); };
    const struct {
        const char* what;
        bool multiple;
        Act act;
        Paths answer;
    } cases[] = {
        {"one, then the prompt", true,
         [&](OpenPanelWindow& w) {
             check(w, 2);
             w.okButton().performClick();
         },
         std::vector<std::string>{choices[2].path}},
        {"several over two pages, one unchecked again", true,
         [&](OpenPanelWindow& w) {
             check(w, 0);
             check(w, 1);
             check(w, 1);
             w.nextPageButton().performClick();
             check(w, 2);  // App 12
             w.previousPageButton().performClick();
             EXPECT_EQ(w.rows()[0]->state(), 1);
             press(w, kKeyCodeReturn);
         },
         std::vector<std::string>{choices[0].path, choices[12].path}},
        {"where one may be chosen, the last", false,
         [&](OpenPanelWindow& w) {
             check(w, 0);
             check(w, 3);
             EXPECT_EQ(w.rows()[0]->state(), 0);
             w.okButton().performClick();
         },
         std::vector<std::string>{choices[3].path}},
        {"cancelled after a check", true,
         [&](OpenPanelWindow& w) {
             check(w, 0);
             w.cancelButton().performClick();
         },
         std::nullopt},
        {"Escape", true,
         [&](OpenPanelWindow& w) {
             check(w, 0);
             press(w, kKeyCodeEscape);
         },
         std::nullopt},
        {"the prompt with nothing checked does nothing", true,
         [&](OpenPanelWindow& w) {
             w.okButton().performClick();
             press(w, kKeyCodeReturn);
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        OpenPanel panel;
        panel.setPrompt("Add");
        panel.setAllowsMultipleSelection(c.multiple);
        OpenPanelWindow window(panel, choices);
        EXPECT_EQ(window.okButton().title(), "Add");
        const Paths answer = runActing<OpenPanelWindow, Paths>(window, c.act);
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_TRUE(shownAsKey) << c.what;
    }
}

TEST_F(ModalPanelWindowsTest, AnOpenPanelShowsAsManyRowsAsChoicesAndPagesOnlyWhenItMust) {
    OpenPanel panel;
    OpenPanelWindow few(panel, {{"Widget Factory", "/a.desktop"}, {"Vim", "/b.desktop"}});
    ASSERT_EQ(few.rows().size(), 2u);
    EXPECT_EQ(few.rows()[1]->title(), "Vim");
    EXPECT_TRUE(few.nextPageButton().isHidden());
    EXPECT_FALSE(few.okButton().isEnabled());

    std::vector<OpenPanelWindow::Choice> many(OpenPanelWindow::kRowsPerPage + 1, {"App", "/app.desktop"});
    OpenPanelWindow paged(panel, many);
    EXPECT_EQ(paged.rows().size(), OpenPanelWindow::kRowsPerPage);
    EXPECT_FALSE(paged.nextPageButton().isHidden());
    EXPECT_FALSE(paged.previousPageButton().isEnabled());
    paged.nextPageButton().performClick();
    EXPECT_EQ(paged.page(), 1u);
    EXPECT_FALSE(paged.rows()[0]->isHidden());
    EXPECT_TRUE(paged.rows()[1]->isHidden());
    EXPECT_FALSE(paged.nextPageButton().isEnabled());

    OpenPanelWindow empty(panel, {});
    EXPECT_TRUE(empty.rows().empty());
    EXPECT_FALSE(empty.okButton().isEnabled());
}
