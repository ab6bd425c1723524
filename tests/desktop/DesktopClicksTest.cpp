// The whole program on a real X11 desktop, clicking for its user in gtk3-widget-factory, judged
// by what the application (through AT-SPI) and the X server (xinput) report.
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

// The first check box of the widget factory that takes clicks.
AtspiNode sensitiveCheckBox(AtspiProbe& atspi, const AtspiNode& application) {
    for (const AtspiNode& box : atspi.find(application, "check box"))
        if (atspi.has(box, ATSPI_STATE_SENSITIVE) && atspi.has(box, ATSPI_STATE_SHOWING)) return box;
    throw std::runtime_error("the widget factory shows no sensitive check box");
}

// The button events of the master pointer: one for each press or release, whoever made it (a
// slave's own raw event also reaches the recorder while another client holds a grab).
size_t count(const std::vector<RecordedEvent>& events, const std::string& type) {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const RecordedEvent& e) {
        return e.type == type && e.device != e.source;
    }));
}

}  // namespace

TEST(DesktopClicks, ARestOnACheckBoxTogglesItOnce) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    AtspiProbe& atspi = desktop.atspi();
    const AtspiNode box = sensitiveCheckBox(atspi, *factory.node);
    const bool wasChecked = atspi.has(box, ATSPI_STATE_CHECKED);
    const Extents frame = *atspi.extents(box);
    StillpressRun& run = desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    InputRecorder& recorder = desktop.recorder();
    const size_t mark = recorder.mark();

    desktop.user().moveTo(frame.centreX(), frame.centreY());
    EXPECT_TRUE(eventually([&] { return atspi.has(box, ATSPI_STATE_CHECKED) != wasChecked; }, 10s))
        << run.transcript();
    // Resting on: no second click.
    std::this_thread::sleep_for(3 * std::chrono::duration<double>(StillpressRun::kDwellTimeSeconds));
    EXPECT_NE(atspi.has(box, ATSPI_STATE_CHECKED), wasChecked);
    const std::vector<RecordedEvent> buttons = recorder.buttonEventsSince(mark);
    EXPECT_EQ(count(buttons, "RawButtonPress"), 1u) << run.transcript();
    EXPECT_EQ(count(buttons, "RawButtonRelease"), 1u);
    EXPECT_TRUE(HeldInput::query(desktop.display()).none()) << HeldInput::query(desktop.display()).describe();
    EXPECT_TRUE(run.waitForLine("click: Click at", 5s)) << run.transcript();
}
