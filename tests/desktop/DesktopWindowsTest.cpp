// The program's own windows on a real X11 desktop: X windows that the user dwells on and clicks,
// beside gtk3-widget-factory, judged by what the application (AT-SPI) and the X server report.
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/ProgramWindows.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>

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
