#include "app/engine/SPQuickDragPolicy.h"

#include "app/engine/SPClickEvent.h"
#include "VXKit/VXUIElement.h"
#include "platform/access/AXElement.h"
#include "tests/support/EditorWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using stillpress::testing::EditorWorld;

// The policy only asks whether there is an element or a window: the editor's application element
// stands in for both.
VXUIElement::Ptr someElement() {
    return VXUIElement::make(platform::AXElement::application(EditorWorld::kEditor));
}

struct Place {
    bool element = true;
    std::string role = "AXTextArea";
    std::vector<std::string> ancestors = {"AXScrollArea", "AXWindow", "AXApplication"};
    bool window = true;
    bool windowIsMain = true;
    std::string subrole = "AXStandardWindow";
    std::string appId = "com.example.editor";
    platform::ProcessID mousePid = 300;
    platform::ProcessID focusedPid = 300;
};

struct Row {
    const char* name;
    Place place;
    bool expected;
    bool lockModifier = false;
    bool quickDragOn = true;
};

Place with(std::function<void(Place&)> change) {
    Place place;
    change(place);
    return place;
}

const std::vector<Row> kRows = {
    {"text in the frontmost application's main window", {}, true},
    {"quick drags switched off", {}, false, false, false},
    {"a latched modifier", {}, false, true},
    {"no element: an application that did not answer",
     with([](Place& p) {
         p.element = false;
         p.window = false;
         p.mousePid = 0;
         p.focusedPid = 0;
     }),
     false},
    {"an element without a window", with([](Place& p) { p.window = false; p.windowIsMain = false; }), true},
    {"a floating window that is not main",
     with([](Place& p) { p.windowIsMain = false; p.subrole = "AXFloatingWindow"; }), true},
    {"a dialog", with([](Place& p) { p.windowIsMain = false; p.subrole = "AXSystemDialog"; }), true},
    {"a window of unknown subrole", with([](Place& p) { p.windowIsMain = false; p.subrole = "AXUnknown"; }), true},
    {"a standard window that is not main", with([](Place& p) { p.windowIsMain = false; }), false},
    {"a floating window of an application behind",
     with([](Place& p) {
         p.focusedPid = 400;
         p.windowIsMain = false;
         p.subrole = "AXFloatingWindow";
     }),
     false},
    {"the main window of an application behind", with([](Place& p) { p.focusedPid = 400; }), false},
    {"inside a Finder window's scroll area, Finder behind",
     with([](Place& p) {
         p.appId = "com.apple.Finder";
         p.focusedPid = 400;
         p.ancestors = {"AXGroup", "AXScrollArea", "AXWindow"};
     }),
     true},
    {"a Finder window's other parts, Finder behind",
     with([](Place& p) {
         p.appId = "com.apple.finder";
         p.focusedPid = 400;
         p.ancestors = {"AXScrollArea", "AXGroup", "AXWindow"};
     }),
     false},
    {"a Finder element with a single ancestor",
     with([](Place& p) {
         p.appId = "com.apple.finder";
         p.focusedPid = 400;
         p.ancestors = {"AXScrollArea"};
     }),
     false},
};

TEST(SPQuickDragPolicyTest, JudgesThePlaceFromTheSnapshotAlone) {
    const SPQuickDragPolicy policy;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EditorWorld world;
        world.session.defaults().setBool("QuickDragOn", row.quickDragOn);
        SPUIState ui;
        ASSERT_NE(someElement(), nullptr);
        ui.mouseElement = row.place.element ? someElement() : nullptr;
        ui.mouseElementRole = row.place.element ? row.place.role : "";
        ui.mouseElementAncestorRoles = row.place.element ? row.place.ancestors : std::vector<std::string>{};
        ui.mouseWindow = row.place.window ? someElement() : nullptr;
        ui.mouseWindowIsMain = row.place.windowIsMain;
        ui.mouseWindowSubrole = row.place.window ? row.place.subrole : "";
        ui.mouseAppId = row.place.appId;
        ui.mousePid = row.place.mousePid;
        ui.focusedPid = row.place.focusedPid;
        const SPClickEvent event(nullptr, SPClickEventSource::Dwell, ui);
        EXPECT_EQ(policy.canQuickDragWithEvent(event, row.lockModifier), row.expected);
    }
}

TEST(SPQuickDragPolicyTest, NeverOnControlsThatActOnAPress) {
    const SPQuickDragPolicy policy;
    EditorWorld world;
    world.session.defaults().setBool("QuickDragOn", true);
    for (const char* role : {"AXButton", "AXMenuItem", "AXMenuButton", "AXMenuBarItem", "AXMenuBar",
                             "AXMenu", "AXCheckBox", "AXPopUpButton", "AXColorWell",
                             "AXDisclosureTriangle", "AXRadioButton", "AXDockItem"}) {
        SPUIState ui;
        ui.mouseElement = someElement();
        ui.mouseElementRole = role;
        ui.mousePid = ui.focusedPid = 300;
        EXPECT_FALSE(policy.canQuickDragWithEvent(SPClickEvent(nullptr, SPClickEventSource::Dwell, ui), false))
            << role;
    }
}

}  // namespace
