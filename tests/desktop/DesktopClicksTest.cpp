// The whole program on a real X11 desktop, clicking for its user in gtk3-widget-factory, judged
// by what the application (through AT-SPI) and the X server (xinput) report.
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>
#include <signal.h>

using namespace desktop;
using namespace std::chrono_literals;

TEST(DesktopClicks, ARestOnACheckBoxTogglesItOnce) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    RealDesktop& desktop = world.desktop;
    AtspiProbe& atspi = world.atspi;
    StillpressRun& run = world.run;
    const AtspiNode box = sensitiveCheckBox(atspi, *world.factory.node);
    const bool wasChecked = atspi.has(box, ATSPI_STATE_CHECKED);
    const Extents frame = *atspi.extents(box);
    InputRecorder& recorder = desktop.recorder();
    const size_t mark = recorder.mark();

    desktop.user().moveTo(frame.centreX(), frame.centreY());
    EXPECT_TRUE(eventually([&] { return atspi.has(box, ATSPI_STATE_CHECKED) != wasChecked; }, 10s)) << run.transcript();
    // Resting on: no second click.
    std::this_thread::sleep_for(3 * std::chrono::duration<double>(StillpressRun::kDwellTimeSeconds));
    EXPECT_NE(atspi.has(box, ATSPI_STATE_CHECKED), wasChecked);
    const std::vector<RecordedEvent> buttons = recorder.buttonEventsSince(mark);
    EXPECT_EQ(masterEventCount(buttons, "RawButtonPress"), 1u) << run.transcript();
    EXPECT_EQ(masterEventCount(buttons, "RawButtonRelease"), 1u);
    EXPECT_TRUE(HeldInput::query(desktop.display()).none()) << HeldInput::query(desktop.display()).describe();
    EXPECT_TRUE(run.waitForLine("click: Click at", 5s)) << run.transcript();
}

namespace {

// The program's shortcuts for the clicks these tests choose, on F5 to F9; the clicks not among the
// shipped shortcut identifiers are added to the list, as an administrator may.
platform::Dictionary chosenClicks() {
    return {
        {"ShortcutsList", platform::Value(platform::Array{platform::Value("Double-Click-With-Copy"),
                                                          platform::Value("Click-With-Paste")})},
        {"SPShortcut.Double-Click", functionKey(96)},            // F5
        {"SPShortcut.Drag", functionKey(97)},                    // F6
        {"SPShortcut.Double-Click-With-Copy", functionKey(98)},  // F7
        {"SPShortcut.Click-With-Paste", functionKey(100)},       // F8
        {"SPShortcut.On-Off", functionKey(101)},                 // F9
    };
}

// Where the text of a single-word entry lies: its left part, away from any icon at its end.
std::pair<int, int> onTheWord(const Extents& entry) { return {entry.x + 30, entry.centreY()}; }

}  // namespace

TEST(DesktopClicks, ARestInAScreenCornerPostsNothing) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world(chosenClicks());
    InputRecorder& recorder = world.desktop.recorder();
    const size_t mark = recorder.mark();
    world.desktop.user().moveTo(1279, 799);
    EXPECT_TRUE(world.run.waitForLine("refused: Click at (1279, 799): Pointer is in corner of screen.", 10s))
        << world.run.transcript();
    EXPECT_EQ(masterEventCount(recorder.eventsSince(mark), "RawButtonPress"), 0u) << world.run.transcript();
    EXPECT_EQ(masterEventCount(recorder.eventsSince(mark), "RawButtonRelease"), 0u);
}

TEST(DesktopClicks, AChosenDoubleClickSelectsTheWordAndAChosenDragMovesASlider) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world(chosenClicks());
    XTestUser& user = world.desktop.user();
    const AtspiNode entry = editableEntry(world.atspi, *world.factory.node, "entry");
    const auto [wordX, wordY] = onTheWord(*world.atspi.extents(entry));
    user.moveTo(wordX, wordY);
    user.tap("F5");
    ASSERT_TRUE(world.run.waitForLine("click: Double-Click at", 10s)) << world.run.transcript();
    // The word is selected: what the user types next takes its place.
    user.tap("z");
    EXPECT_TRUE(eventually([&] { return world.atspi.text(entry) == "z"; }, 5s))
        << world.atspi.text(entry).value_or("?") << "\n"
        << world.run.transcript();

    const AtspiNode slider = sensitiveSlider(world.atspi, *world.factory.node);
    const double before = world.atspi.value(slider).value();
    const Extents track = *world.atspi.extents(slider);
    // The knob stands at the value's place along the track.
    const int knob = track.x + static_cast<int>(track.width * before / 100.0);
    user.moveTo(knob, track.centreY());
    user.tap("F6");
    ASSERT_TRUE(world.run.waitForLine("press: Drag at", 10s)) << world.run.transcript();
    user.moveTo(track.x + track.width - 20, track.centreY(), 600ms);
    EXPECT_TRUE(world.run.waitForLine("drop: ", 10s)) << world.run.transcript();
    EXPECT_TRUE(eventually([&] { return world.atspi.value(slider).value_or(before) > before + 10; }, 5s))
        << world.atspi.value(slider).value_or(-1) << "\n"
        << world.run.transcript();
    EXPECT_TRUE(HeldInput::query(world.desktop.display()).none())
        << HeldInput::query(world.desktop.display()).describe();
}

TEST(DesktopClicks, ADoubleClickWithCopyThenAClickWithPasteMovesTheWord) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world(chosenClicks());
    XTestUser& user = world.desktop.user();
    const AtspiNode source = editableEntry(world.atspi, *world.factory.node, "entry");
    const AtspiNode target = editableEntry(world.atspi, *world.factory.node, "");
    const auto [wordX, wordY] = onTheWord(*world.atspi.extents(source));
    user.moveTo(wordX, wordY);
    user.tap("F7");
    ASSERT_TRUE(world.run.waitForLine("click: Double-Click-With-Copy at", 10s)) << world.run.transcript();
    const Extents into = *world.atspi.extents(target);
    user.moveTo(into.x + 30, into.centreY());
    user.tap("F8");
    EXPECT_TRUE(eventually([&] { return world.atspi.text(target) == "entry"; }, 10s))
        << world.atspi.text(target).value_or("?") << "\n"
        << world.run.transcript();
    EXPECT_EQ(world.atspi.text(source), "entry");
    // The paste lands while the program still holds its keys: nothing is held once it has told the click.
    EXPECT_TRUE(world.run.waitForLine("click: Click-With-Paste at", 10s)) << world.run.transcript();
    EXPECT_TRUE(HeldInput::query(world.desktop.display()).none())
        << HeldInput::query(world.desktop.display()).describe();
}

TEST(DesktopClicks, TheProgramsClicksCountAsItsOwnAndTheUsersAsTheUsers) {
    SKIP_WITHOUT_REAL_DESKTOP();
    // Both come from the one XTEST device: the program knows its own by what it posted.
    FactoryDesktop world;
    AtspiProbe& atspi = world.atspi;
    StillpressRun& run = world.run;
    std::vector<AtspiNode> boxes;
    for (const AtspiNode& box : atspi.find(*world.factory.node, "check box"))
        if (atspi.has(box, ATSPI_STATE_SENSITIVE) && atspi.has(box, ATSPI_STATE_SHOWING)) boxes.push_back(box);
    ASSERT_GE(boxes.size(), 2u);
    XTestUser& user = world.desktop.user();

    const Extents mine = *atspi.extents(boxes[0]);
    user.moveTo(mine.centreX(), mine.centreY());
    ASSERT_TRUE(run.waitForLine("click: Click at", 10s)) << run.transcript();
    // The user's own click, made before the pointer comes to rest.
    const Extents theirs = *atspi.extents(boxes[1]);
    user.moveTo(theirs.centreX(), theirs.centreY(), 100ms);
    user.click();
    std::this_thread::sleep_for(1s);
    run.process().signal(SIGTERM);
    ASSERT_EQ(run.process().waitForExit(10s), 0) << run.transcript();
    EXPECT_TRUE(run.waitForLine("setting: ClickCountDwell = 1", 1s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("setting: ClickCountManual = 1", 1s)) << run.transcript();
    EXPECT_EQ(run.transcript().find("ClickCountDwell = 2"), std::string::npos) << run.transcript();
}
