// The desktop harness itself, judged by what the X server and a real application report.
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

using namespace desktop;

namespace {

bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// The first check box of the widget factory that takes clicks.
AtspiNode sensitiveCheckBox(AtspiProbe& atspi, const AtspiNode& application) {
    for (const AtspiNode& box : atspi.find(application, "check box", "checkbutton"))
        if (atspi.has(box, ATSPI_STATE_SENSITIVE)) return box;
    throw std::runtime_error("the widget factory shows no sensitive check box");
}

}  // namespace

TEST(RealDesktopHarness, AUserClickToggledACheckBoxAndEveryProcessEndsWithTheDesktop) {
    SKIP_WITHOUT_REAL_DESKTOP();
    std::vector<pid_t> started;
    {
        RealDesktop desktop;
        LaunchedApplication& factory = desktop.launchWidgetFactory();
        ASSERT_TRUE(factory.node);
        EXPECT_EQ(desktop.atspi().name(*factory.node), "gtk3-widget-factory") << AtspiProbe::lastFailure();
        const AtspiNode box = sensitiveCheckBox(desktop.atspi(), *factory.node);
        const bool wasChecked = desktop.atspi().has(box, ATSPI_STATE_CHECKED);
        const std::optional<Extents> frame = desktop.atspi().extents(box);
        ASSERT_TRUE(frame);

        InputRecorder& recorder = desktop.recorder();
        const size_t mark = recorder.mark();
        desktop.user().moveTo(frame->centreX(), frame->centreY());
        desktop.user().press();
        EXPECT_EQ(HeldInput::query(desktop.display()).buttons, std::vector<int>{1});
        desktop.user().release();

        EXPECT_TRUE(eventually([&] { return desktop.atspi().has(box, ATSPI_STATE_CHECKED) != wasChecked; },
                               std::chrono::seconds(10)))
            << "the check box did not toggle";
        ASSERT_TRUE(recorder.waitFor(
            mark, [](const RecordedEvent& e) { return e.type == "RawButtonRelease"; }, std::chrono::seconds(10)));
        const std::vector<RecordedEvent> buttons = recorder.buttonEventsSince(mark);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].type, "RawButtonPress");
        EXPECT_EQ(buttons[0].detail, 1);
        EXPECT_EQ(buttons[1].source, buttons[0].source);  // the XTEST slave
        EXPECT_TRUE(HeldInput::query(desktop.display()).none());

        started = {factory.pid(), recorder.process().pid(), desktop.atspi().registryPid().value_or(-1)};
        ASSERT_NE(started.back(), -1) << "the registry has no pid";
    }
    for (pid_t pid : started) EXPECT_FALSE(processExists(pid)) << "process " << pid << " outlived its desktop";
}

TEST(RealDesktopHarness, AStoppedApplicationAnswersNothingUntilItContinues) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    ::kill(factory.pid(), SIGSTOP);
    EXPECT_FALSE(desktop.atspi().name(*factory.node));
    EXPECT_STREQ(AtspiProbe::lastFailure(), "timed out");
    ::kill(factory.pid(), SIGCONT);
    EXPECT_EQ(desktop.atspi().name(*factory.node), "gtk3-widget-factory") << AtspiProbe::lastFailure();
    ::kill(factory.pid(), SIGSTOP);  // the desktop's end must still end it
}

TEST(RealDesktopHarness, ADesktopWithoutAnAccessibilityBusStartsNoneOnDemand) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop({.accessibilityBus = false});
    EXPECT_FALSE(desktop.hasAccessibilityBus());
    LaunchedApplication& factory = desktop.launch({"gtk3-widget-factory"}, false);
    const std::unique_ptr<platform::x11::AtspiConnection> session =
        platform::x11::AtspiConnection::open(desktop.sessionBusAddress());
    ASSERT_TRUE(session);
    // The application asks the session bus for the accessibility bus; nobody starts one.
    EXPECT_FALSE(eventually(
        [&] {
            return session
                ->call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, "(s)",
                       std::chrono::seconds(1))
                .ok();
        },
        std::chrono::seconds(2)));
    EXPECT_TRUE(factory.process->running());
}
