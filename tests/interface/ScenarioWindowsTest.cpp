#include "platform/sim/Session.h"
#include "platform/sim/SimDesktopFixture.h"
#include "platform/sim/SimScenarioPlayer.h"
#include "platform/sim/SimWindowDragging.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace platform;
using namespace platform::sim;

namespace {

struct WindowsWorld {
    Session session;
    SimInterfaceFixture::Elements elements;
    SimWindowDragging dragging{session.events(), session.accessibility()};

    WindowsWorld() {
        elements = SimDesktopFixture::load(session, nlohmann::json::parse(R"({"screens": [[0, 0, 1000, 800]],
            "applications": [{"name": "Editor", "active": true, "windows": [
              {"id": "doc", "title": "Doc", "frame": [100, 100, 400, 300], "children": [
                {"role": "AXButton", "title": "Save", "frame": [120, 130, 80, 30]},
                {"role": "AXGroup", "frame": [120, 170, 300, 100], "children": [
                  {"role": "AXStaticText", "value": "word", "frame": [130, 180, 50, 20]},
                  {"role": "AXImage", "frame": [200, 180, 20, 20]}]}]}]}]})"));
        session.events().setWindowOwnerLookup([this](Point p) -> ProcessID {
            const SimElement* e = session.accessibility().elementAt(p);
            return e ? e->application().pid() : 0;
        });
        session.windowServer().showAccessibilityWindows(session.accessibility());
    }
    SimApplicationWindow& window() {
        auto windows = session.windowServer().applicationWindows(elements.at("doc")->application().pid());
        return *windows.at(0);
    }
};

}  // namespace

// The picture shows what the interface tells: boxes at the element frames (in the window's own
// flipped space), a label from the title or value, the role only for an element with nothing
// below it to show.
TEST(ScenarioWindowsTest, ApplicationWindowsAreDrawnFromTheirInterface) {
    WindowsWorld w;
    EXPECT_EQ(w.window().frame(), Rect(100, 800 - 400, 400, 300));
    EXPECT_EQ(w.window().title(), "Doc");
    EXPECT_EQ(w.window().labelledBoxes(), (std::vector<LabelledBox>{
                                              {"Save", Rect(20, 30, 80, 30)},
                                              {"", Rect(20, 70, 300, 100)},
                                              {"word", Rect(30, 80, 50, 20)},
                                              {"AXImage", Rect(100, 80, 20, 20)},
                                          }));
}

TEST(ScenarioWindowsTest, ADragOnTheTitleStripMovesTheWindowAndADragInsideDoesNot) {
    WindowsWorld w;
    SimUser& user = w.session.user();
    user.moveTo({300, 110});
    user.press();
    user.moveTo({350, 160});
    user.release();
    user.moveTo({300, 300});
    user.press();
    user.moveTo({320, 320});
    user.release();
    EXPECT_EQ(w.elements.at("doc")->frame(), Rect(150, 150, 400, 300));
    w.session.windowServer().showAccessibilityWindows(w.session.accessibility());
    EXPECT_EQ(w.window().frame(), Rect(150, 800 - 450, 400, 300));
    EXPECT_EQ(w.window().labelledBoxes().front(), (LabelledBox{"Save", Rect(20, 30, 80, 30)}));
}
