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
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ToolbarItem.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Rect;
using platform::Value;

namespace {

void collectLiveLabelsOfDisabledControls(const platform::View& view, const std::string& path,
                                         std::vector<std::string>& faults);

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
    collectLiveLabelsOfDisabledControls(view, path, faults);
}

// A label on the row of a disabled slider or pop-up button (its name on the left, its value on
// the right) that still looks live: the user cannot tell the control is off.
void collectLiveLabelsOfDisabledControls(const platform::View& view, const std::string& path,
                                         std::vector<std::string>& faults) {
    const auto& subviews = view.subviews();
    for (size_t i = 0; i < subviews.size(); ++i) {
        auto* label = dynamic_cast<const platform::TextField*>(subviews[i].get());
        if (!label || label->isHidden() || !label->isEnabled() || label->stringValue().empty()) continue;
        for (const auto& other : subviews) {
            // The controls a label names or whose value it shows; a push button carries its own title.
            auto* control = dynamic_cast<const platform::Control*>(other.get());
            const bool labelled =
                dynamic_cast<const platform::Slider*>(control) || dynamic_cast<const platform::PopUpButton*>(control);
            if (!labelled || control->isHidden() || control->isEnabled()) continue;
            const Rect l = label->frame(), c = control->frame();
            const bool sameRow = std::abs(l.midY() - c.midY()) < 8;
            const bool beside = (l.maxX() <= c.minX() && c.minX() - l.maxX() < 40) ||
                                (c.maxX() <= l.minX() && l.minX() - c.maxX() < 40);
            if (sameRow && beside)
                faults.push_back(path + "/" + std::to_string(i) + " \"" + label->stringValue() +
                                 "\" looks live beside a disabled control");
        }
    }
}

// The toolbar's items side by side within it, each label with room to spare on both sides, so
// that neighbouring labels stand apart and the selected item's tile (its frame) ends clear of
// the next label.
void collectToolbarFaults(const platform::Toolbar& toolbar, std::vector<std::string>& faults) {
    constexpr double kClear = 6;
    double lastMaxX = 0;
    for (const auto& item : toolbar.items()) {
        const Rect f = item->view()->frame();
        if (f.minX() < lastMaxX - 0.01) faults.push_back("toolbar item " + item->label() + " overlaps the one before");
        if (f.minX() < 0 || f.maxX() > toolbar.bounds().width())
            faults.push_back("toolbar item " + item->label() + " lies outside the toolbar");
        lastMaxX = f.maxX();
        if (item->isFlexibleSpace()) continue;
        if (item->labelWidth() + 2 * kClear > f.width())
            faults.push_back("toolbar label " + item->label() + " has too little room in its item");
    }
}

}  // namespace

// Each pane in the window, with a few settings of the user's so that lists and recorders show
// something; no control is clipped by its superview or drawn over another, no label of a disabled
// control looks live, the toolbar's labels stand apart, and the window lies whole on the screen.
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
        collectToolbarFaults(*prefs->toolbar(), faults);
        // The whole window, every pane's height, on the screen and clear of the menu bar.
        const Rect visible = platform::ScreenList::current().front().visibleFrame;
        if (frame.minX() < visible.minX() || frame.minY() < visible.minY() || frame.maxX() > visible.maxX() ||
            frame.maxY() > visible.maxY())
            faults.push_back(std::string(each.pane) + ": the window leaves the screen's visible frame");
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        SPWriteSnapshotPicture(world.world.session.windowServer(), frame.insetBy(-20, -20), each.picture);
    }
    prefs.reset();
}
