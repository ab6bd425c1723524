// Pictures of every pane of the preferences window, as the user sees them. They are written to the
// run's pictures folder, or to the folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/interface_tests
//   --gtest_filter='PrefsPanesSnapshot*'
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPPrefsController.h"
#include "tests/engine/EngineWorld.h"
#include "tests/support/SnapshotPicture.h"

#include "platform/events/ShortcutRecord.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/Box.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolbarItem.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Value;

namespace {

// Every control the interface files lay out (the pane's own and those in its boxes) that lies
// partly outside its superview, overlaps a sibling that shows, or is a label whose text needs
// more height than its frame gives: what a user would see clipped or drawn over.
void collectLayoutFaults(const platform::View& view, const std::string& path, std::vector<std::string>& faults) {
    const auto& subviews = view.subviews();
    for (size_t i = 0; i < subviews.size(); ++i) {
        const platform::View& a = *subviews[i];
        if (a.isHidden()) continue;
        const std::string name = path + "/" + std::to_string(i);
        const Rect f = a.frame();
        const Rect b = view.bounds();
        if (f.minX() < b.minX() || f.minY() < b.minY() || f.maxX() > b.maxX() || f.maxY() > b.maxY())
            faults.push_back(name + " lies outside its superview");
        if (auto* label = dynamic_cast<const platform::TextField*>(&a)) {
            const double needed =
                platform::Graphics::sizeOfString(label->stringValue(), label->font(), f.width()).height;
            if (needed > f.height() + 1) faults.push_back(name + " cuts off \"" + label->stringValue() + "\"");
        }
        for (size_t j = i + 1; j < subviews.size(); ++j) {
            if (subviews[j]->isHidden()) continue;
            if (f.intersects(subviews[j]->frame()))
                faults.push_back(name + " overlaps " + path + "/" + std::to_string(j));
        }
        if (dynamic_cast<const platform::Box*>(&a)) collectLayoutFaults(a, name, faults);
    }
}

}  // namespace

// Each pane in the window, with a few settings of the user's so that lists and recorders show
// something; no control is clipped by its superview or drawn over another.
TEST(PrefsPanesSnapshot, EveryPaneAsTheUserSeesIt) {
    SPRegisterApplicationClasses();
    platform::InterfaceLoader::registerPlatformClasses(platform::ClassRegistry::shared());
    EngineWorld world;
    auto& workspace = world.world.session.workspace();
    workspace.installBundle("/Applications/Editor.app", std::string("com.example.editor"));
    workspace.installBundle("/Applications/Mail.app", std::string("com.example.mail"));
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject("ApplicationList", Value::array({Value::dictionary({{"bundleId", "com.example.editor"}}),
                                                        Value::dictionary({{"bundleId", "com.example.mail"}}),
                                                        Value::dictionary({{"bundleId", "com.example.gone"}})}));
    defaults.setObject("SPShortcut.On-Off", platform::ShortcutRecord{96, 0}.value());
    defaults.setObject(
        "SPShortcut.Double-Click",
        platform::ShortcutRecord{2, platform::kEventFlagMaskControl | platform::kEventFlagMaskAlternate}.value());
    defaults.setBool("ClicksPanelShown", true);

    std::shared_ptr<SPPrefsController> prefs = SPPrefsController::make();
    prefs->showWindow();
    world.user().rest(0.2);
    world.world.session.windowServer().setPointerLocation(std::nullopt);
    const struct {
        const char* pane;
        const char* picture;
    } panes[] = {
        {"prefs-General", "prefs-general"},   {"prefs-Clicking", "prefs-clicking"},
        {"prefs-Feedback", "prefs-feedback"}, {"prefs-Popups", "prefs-popup"},
        {"prefs-Panel", "prefs-panel"},       {"prefs-Apps", "prefs-apps"},
        {"prefs-Keyboard", "prefs-keyboard"}, {"prefs-Advanced", "prefs-advanced"},
        {"prefs-Software", "prefs-software"},
    };
    platform::Window& window = *prefs->window();
    for (const auto& each : panes) {
        SCOPED_TRACE(each.pane);
        // As the user would: the toolbar's item, where the pane has one.
        if (auto item = prefs->toolbar()->itemWithIdentifier(each.pane)) {
            item->view()->performClick();
        } else {
            prefs->tabView()->selectTabViewItemWithIdentifier(each.pane);
            prefs->toolbar()->setSelectedItemIdentifier(each.pane);
        }
        world.user().rest(0.5);  // the resize animation ends
        window.display();
        const Rect frame = window.frame();
        std::vector<std::string> faults;
        collectLayoutFaults(*prefs->panels().at(each.pane).view, each.pane, faults);
        EXPECT_TRUE(faults.empty()) << faults.front();
        SPWriteSnapshotPicture(world.world.session.windowServer(), frame.insetBy(-20, -20), each.picture);
    }
    prefs.reset();
}
