#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Bitmap.h"
#include "tests/interface/TranscriptLines.h"
#include "tests/support/SnapshotPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

// The clicks panel in the whole program: resting on its Double-Click button chooses the double
// click (a press of the panel's button, not a click in the application), which the next rest on
// a word makes. The picture (clicks-panel.png, into the pictures folder) shows the dark strip at
// the left of the screen, the hovered button lit, its two dots drawn once: the symbol at the
// pointer waits until the pointer leaves the panel.
TEST(ClicksPanelScenarioTest, APanelButtonChoosesTheNextClick) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" /
                                                               "clicks-panel.json");
    SPCommandLine commandLine;
    commandLine.snapshots = SPPicturesFolder();
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(commandLine, scenario, out), 0) << out.str();
    stillpress::test::expectLinesInOrder(
        out.str(), {"setting: ClicksPanelHasBeenShown = YES", "program: clicks panel made", "symbol: Double-Click",
                    "snapshot: clicks-panel.png",
                    "click: Double-Click at (349, 181) on AXStaticText \"reader,\" in Editor (press+release x2)"});
    EXPECT_EQ(out.str().find("in Editor (press+release)\n"), std::string::npos) << out.str();

    const std::optional<platform::Bitmap> picture =
        platform::Bitmap::readPNG((SPPicturesFolder() / "clicks-panel.png").string());
    ASSERT_TRUE(picture);
    // The strip's dark background above its On-Off button (right of the gloss), and the highlight under the pointer.
    const platform::Color strip = picture->colorAt(62, 340);
    EXPECT_LT(strip.red + strip.green + strip.blue, 0.6) << strip.red;
    const platform::Color hovered = picture->colorAt(62, 445);
    EXPECT_GT(hovered.blue, 0.6);
    EXPECT_LT(hovered.red, 0.3);
    // The hovered button (x 20 to 68, y 429 to 461 in the picture) holds one pair of dots: in the
    // rows above the pointer's tip (y 445) the only light pixels are the button's own dots, which
    // lie within 5 pixels of its middle row. The symbol at the pointer would put a second pair
    // about 8 pixels higher.
    for (int y = 430; y < 439; ++y)
        for (int x = 22; x < 66; ++x) {
            const platform::Color c = picture->colorAt(x, y);
            EXPECT_LT(std::abs(c.red - hovered.red) + std::abs(c.green - hovered.green), 0.2)
                << "something drawn over the button at (" << x << ", " << y << ")";
        }
}

// A tester's view of the program's own windows: which show, a button of one pressed by name, and
// the session asking the program to quit in the middle of a drag, which the program drops first.
TEST(ClicksPanelScenarioTest, AScenarioSeesThePanelPressesItsButtonAndEndsTheProgramMidDrag) {
    const auto scenario = platform::sim::SimScenario::parseText(R"({
        "desktop": {"screens": [[0, 0, 1440, 900]], "applications": [{"name": "Editor", "active": true,
          "windows": [{"title": "Letter", "frame": [220, 110, 640, 440], "main": true,
                       "children": [{"role": "AXTextArea", "frame": [240, 150, 600, 380]}]}]}]},
        "settings": {"AutoClickOn": true, "DwellTimeSeconds": 0.8, "ClicksPanelShown": true},
        "pointer": [400, 400], "events": true,
        "steps": [{"after": 0.5, "windows": true}, {"pressButton": "Drag"},
                  {"move": [[349, 181]], "speed": 800}, {"rest": 1.5},
                  {"move": [[500, 300]], "speed": 400}, {"terminate": true}, {"rest": 1}]})",
                                                                "windows.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    const std::string transcript = out.str();
    size_t from = 0;
    for (const char* line :
         {"windows: SPNewClicksPanel\n", "pressed: \"Drag\"\n", "symbol: Drag\n", "press: Drag at (349, 181)",
          "session: asks the program to quit\n", "Editor: left up at (500, 300), click 0, own; holds nothing\n",
          "scenario: the program has quit: 1 step not played\n"}) {
        const size_t at = transcript.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\nin order in:\n" << transcript;
        if (at != std::string::npos) from = at;
    }
}

// A rest on a panel button presses it, whatever the default click, and the press is the panel's
// own: modifiers chosen before it (a toggle of the panel, a quick tap) stay for the next click.
// The panel floats over the Letter window, as it floats over applications on a desktop, so the
// accessibility interface answers for the text area beneath it: only the window server knows the
// panel is on top.
TEST(ClicksPanelScenarioTest, ThePanelChoosesTheNextClickAndKeepsWhatWasChosenBefore) {
    const std::string desktop = R"("desktop": {"screens": [[0, 0, 1440, 900]], "applications": [{"name": "Editor",
        "active": true, "windows": [{"title": "Letter", "frame": [0, 60, 900, 700], "main": true, "children": [
          {"role": "AXTextArea", "frame": [10, 90, 880, 660], "children": [
            {"role": "AXStaticText", "value": "reader,", "frame": [314, 170, 70, 22]}]}]}]}]},
        "pointer": [400, 400], "events": true, )";
    // The panel's buttons: Double-Click at (44, 423), Triple-Click at (44, 455), ToggleControl at
    // (44, 498), ToggleShift at (44, 531).
    const std::string settings = R"("AutoClickOn": true, "DwellTimeSeconds": 0.8, "ClicksPanelShown": true,
        "ClicksPanelClicks": ["On-Off", "Click", "Double-Click", "Triple-Click", "ToggleControl", "ToggleShift",
                              "Lock"])";
    const std::string restOnTheWord = R"({"move": [[349, 181]], "speed": 800}, {"rest": 1.5})";
    const std::string restBeside = R"(, {"move": [[500, 300]], "speed": 800}, {"rest": 1.5})";
    const struct {
        const char* name;
        std::string settings;
        std::string steps;
        std::vector<std::string> expected;  // in this order
    } rows[] = {
        {"with No-Click as the default",
         R"("DefaultClick": 1, )",
         R"({"move": [[44, 423]], "speed": 800}, {"rest": 1.5}, )" + restOnTheWord,
         {"click: PanelButtonClick at (44, 423) on a window of Stillpress (press+release)", "symbol: Double-Click",
          "click: Double-Click at (349, 181) on AXStaticText \"reader,\" in Editor (press+release x2)"}},
        {"two modifier toggles, the second replacing the first",
         "",
         R"({"move": [[44, 498]], "speed": 800}, {"rest": 1.5}, {"move": [[44, 531]], "speed": 800}, {"rest": 1.5}, )" +
             restOnTheWord,
         {"click: PanelButtonClick at (44, 498)", "symbol: Control", "click: PanelButtonClick at (44, 531)",
          "symbol: Shift",
          "click: Click at (349, 181) with Shift on AXStaticText \"reader,\" in Editor (press+release)"}},
        {"a tap of Shift on the panel, then a click chosen there",
         "",
         R"({"move": [[44, 423]], "speed": 800}, {"tap": "shift"}, {"rest": 1.5}, )" + restOnTheWord,
         {"click: PanelButtonClick at (44, 423)", "symbol: Double-Click",
          "click: Double-Click at (349, 181) with Shift on AXStaticText \"reader,\" in Editor (press+release x2)"}},
        // The Shift goes to all six events of the triple click and no further.
        {"a tap of Shift, then the triple click chosen in the panel",
         "",
         R"({"tap": "shift"}, {"move": [[44, 455]], "speed": 800}, {"rest": 1.5}, )" + restOnTheWord + restBeside,
         {"click: PanelButtonClick at (44, 455)", "symbol: Triple-Click",
          "Editor: left down at (349, 181), click 1, with Shift, own; holds left, Shift",
          "click: Triple-Click at (349, 181) with Shift",
          "Editor: left up at (349, 181), click 1, with Shift, own; holds Shift",
          "Editor: left down at (349, 181), click 2, with Shift, own; holds left, Shift",
          "Editor: left up at (349, 181), click 2, with Shift, own; holds Shift",
          "Editor: left down at (349, 181), click 3, with Shift, own; holds left, Shift",
          "Editor: left up at (349, 181), click 3, with Shift, own; holds Shift",
          "Editor: modifiers none, own; holds nothing",
          "click: Click at (500, 300) on AXTextArea in Editor (press+release)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto scenario =
            platform::sim::SimScenario::parseText("{" + desktop + R"("settings": {)" + row.settings + settings +
                                                      R"(}, "steps": [{"after": 0.5, "rest": 0}, )" + row.steps + "]}",
                                                  "panel.json");
        std::ostringstream out;
        SPScenarioRun::run(SPCommandLine{}, scenario, out);
        stillpress::test::expectLinesInOrder(out.str(), row.expected);
    }
}

// The panel shrinking to its On-Off button as clicking goes off, and growing back as it comes on,
// is saved once each time, where the animation ends.
TEST(ClicksPanelScenarioTest, ThePanelsFrameIsSavedOnceAnAnimationEnds) {
    const std::string transcript = stillpress::test::runShippedScenario("panel-frame.json");
    const size_t off = transcript.find("clicking: off"), on = transcript.find("clicking: on\n", off);
    ASSERT_NE(on, std::string::npos) << transcript;
    auto writesBetween = [&](size_t from, size_t to) {
        int writes = 0;
        for (size_t at = transcript.find("setting: Window Frame ClicksPanel", from); at < to;
             at = transcript.find("setting: Window Frame ClicksPanel", at + 1))
            ++writes;
        return writes;
    };
    EXPECT_EQ(writesBetween(off, on), 1) << transcript;
    EXPECT_EQ(writesBetween(on, std::string::npos), 1) << transcript;
}
