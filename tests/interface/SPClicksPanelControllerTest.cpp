#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPClicksPanelController.h"
#include "app/interface/SPNewClicksPanel.h"
#include "app/interface/SPNewClicksPanelButton.h"
#include "app/engine/SPModifierFlags.h"
#include "VXKit/VXGeometry.h"
#include "VXKit/VXPopupWindow.h"
#include "VXKit/VXStatusItemController.h"
#include "tests/engine/EngineWorld.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Value;

namespace {

Value names(std::initializer_list<const char*> list) {
    platform::Array array;
    for (const char* name : list) array.emplace_back(name);
    return Value(array);
}

// The application's classes, registered afresh (the class-wide values are read anew).
struct RegisteredClasses {
    RegisteredClasses() {
        platform::ClassRegistry::shared().reset();
        SPRegisterApplicationClasses();
    }
};

// A started engine with the clicks panel shown (as a column, the classic look off, unless a test
// says otherwise) and the status item ready, as the application has them once it runs.
class ClicksPanel : public ::testing::Test {
protected:
    explicit ClicksPanel(bool on = true) : world(true, on) {
        VXPopupWindow::resetClassStyle();
        VXStatusItemController::sharedInstance().setReady(true);
        defaults().setBool("ClassicStyle", false);
        defaults().setBool("ClicksPanelShown", true);
    }
    ~ClicksPanel() override {
        panel.reset();
        VXStatusItemController::destroySharedInstance();
        VXPopupWindow::resetClassStyle();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    SPClicksPanelController& make() {
        panel = std::make_unique<SPClicksPanelController>();
        settle();
        return *panel;
    }
    void settle() { world.user().rest(0.01); }
    SPNewClicksPanel& window() { return panel->panel(); }
    SPNewClicksPanelButton& button(const char* name) {
        SPNewClicksPanelButton* found = panel->buttonNamed(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The centre of a rectangle of the panel's content, where the user's pointer goes.
    static Point flippedCentre(const Rect& screenRect) {
        const Rect flipped = VXFlipRect(screenRect);
        return {flipped.midX(), flipped.midY()};
    }
    Point centreOf(const char* name) { return flippedCentre(button(name).convertRectToScreen(button(name).bounds())); }
    void restOn(Point at, double seconds = 1.2) {
        world.moveTo(at);
        world.user().rest(seconds);
        world.finish();
    }

    RegisteredClasses classes;
    EngineWorld world;
    // Hands the pointer's events to the panel and its monitors.
    platform::Application application;
    std::unique_ptr<SPClicksPanelController> panel;
};

class ClicksPanelWhileOff : public ClicksPanel {
protected:
    ClicksPanelWhileOff() : ClicksPanel(false) {}
};

}  // namespace

// Only the two groups and Lock open gaps; names before a group are left out.
TEST(ClicksPanelStripTest, GroupsAreSeparatedByGaps) {
    struct Case {
        Value chosen;
        std::vector<std::string> strip;
    };
    const Case cases[] = {
        {names({"Click", "Double-Click", "Drag", "ToggleControl", "ToggleShift", "Lock"}),
         {"On-Off", "", "Click", "Double-Click", "Drag", "", "ToggleControl", "ToggleShift", "", "Lock"}},
        {names({"Lock"}), {"On-Off"}},
        {names({"Lock", "Click"}), {"On-Off", "", "Click"}},
        {names({"Click", "Lock"}), {"On-Off", "", "Click", "", "Lock"}},
        {names({"HeldDrag", "ToggleShift", "HeldDrag", "Drag"}), {"On-Off", "", "ToggleShift", "HeldDrag", "", "Drag"}},
        {names({}), {"On-Off"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SPClicksPanelController::stripNames(*c.chosen.asArray()), c.strip) << c.chosen.description();
}

// Each size preset as a row and a column: the strip's length is the buttons, the gaps and the two
// ends; the first button sits at the left end of a row and the top of a column, the classic look
// adding a point on each side.
TEST_F(ClicksPanel, LaysTheStripOutInARowOrAColumnAtEachSize) {
    struct Case {
        float size;
        Size button;
        double gap, end;
    };
    // Stored in single precision: 0.9 lies below 0.9, 0.6 above 0.6.
    const Case cases[] = {{1.0f, {78, 52}, 21, 28}, {0.9f, {60, 40}, 15, 24}, {0.6f, {60, 40}, 15, 24},
                          {0.33f, {48, 32}, 12, 20}, {0.3f, {48, 32}, 12, 20}, {0.2f, {36, 24}, 9, 18}};
    defaults().setObject("ClicksPanelClicks", names({"Click", "Double-Click", "Nonsense", "ToggleShift", "Lock"}));
    make();
    for (const bool classic : {false, true}) {
        VXPopupWindow::resetClassStyle();
        defaults().setBool("ClassicStyle", classic);
        const double c = classic ? 1 : 0;
        for (const int style : {1, 0}) {
            for (const Case& k : cases) {
                defaults().setInteger("ClicksPanelStyle", style);
                defaults().setFloat("ClicksPanelSize", k.size);
                settle();
                SCOPED_TRACE(testing::Message() << "size " << k.size << " style " << style << " classic " << classic);
                // On-Off | Click Double-Click | ToggleShift | Lock: five buttons, three gaps.
                const double along = style == 1 ? k.button.width : k.button.height;
                const double length = 2 * k.end + 5 * along + 3 * k.gap;
                EXPECT_EQ(panel->fullLength(), length);
                const Size expected = style == 1 ? Size{length, k.button.height + 2 * c} : Size{k.button.width + 2 * c, length};
                EXPECT_EQ(window().frame().size, expected);
                const Rect onOff = button("On-Off").frame(), click = button("Click").frame();
                const Rect lock = button("Lock").frame();
                EXPECT_EQ(onOff.size, k.button);
                if (style == 1) {
                    EXPECT_EQ(onOff.origin, (Point{k.end, c}));
                    EXPECT_EQ(click.origin, (Point{k.end + k.button.width + k.gap, c}));
                    EXPECT_EQ(lock.maxX(), length - k.end);
                } else {
                    EXPECT_EQ(onOff.origin, (Point{c, length - k.end - k.button.height}));
                    EXPECT_EQ(click.maxY(), onOff.minY() - k.gap);
                    EXPECT_EQ(lock.minY(), k.end);
                }
            }
        }
    }
}

// Settings changes rebuild the strip from the same buttons, keeping its top edge; hiding the
// panel closes it and takes it from the engine.
TEST_F(ClicksPanel, RebuildsOnEveryChangeOfItsSettings) {
    defaults().setObject("ClicksPanelClicks", names({"Click", "Drag"}));
    make();
    ASSERT_TRUE(window().isVisible());
    // The first placement, half way up the first screen's visible height.
    const platform::Screen screen = platform::ScreenList::current().front();
    EXPECT_EQ(window().frame().minX(), 20);
    EXPECT_EQ(window().frame().minY(), (screen.visibleFrame.height() - window().frame().height()) / 2);
    EXPECT_EQ(world.engine().clicksPanelFrame(), window().frame());
    SPNewClicksPanelButton* click = &button("Click");
    const double top = window().frame().maxY();

    defaults().setObject("ClicksPanelClicks", names({"Drag", "Click", "ToggleOption"}));
    settle();
    EXPECT_EQ(&button("Click"), click);
    EXPECT_NE(panel->buttonNamed("ToggleOption"), nullptr);
    EXPECT_EQ(window().frame().maxY(), top);
    EXPECT_GT(button("Drag").frame().minY(), button("Click").frame().minY());
    EXPECT_EQ(button("Click").superview(), window().contentView());
    EXPECT_EQ(click->trackingAreas().size(), 1u);

    defaults().setBool("ClicksPanelShown", false);
    settle();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(world.engine().clicksPanelFrame());
    defaults().setBool("ClicksPanelShown", true);
    settle();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().frame().maxY(), top);
}

// The user's place for the panel comes back at the next run, top edge first.
TEST_F(ClicksPanel, ComesBackWhereTheUserLeftIt) {
    defaults().setBool("ClicksPanelHasBeenShown", true);
    defaults().setObject(platform::WindowFrameAutosave::settingsKey("ClicksPanel"), Value::array({300, 200, 10, 400}));
    make();
    EXPECT_EQ(window().frame().minX(), 300);
    EXPECT_EQ(window().frame().maxY(), 600);
    window().setFrameOrigin({500, 100});
    const Value saved = defaults().objectForKey(platform::WindowFrameAutosave::settingsKey("ClicksPanel"));
    EXPECT_EQ(saved.at(0)->doubleValue(), 500);
    EXPECT_EQ(saved.at(1)->doubleValue(), 100);
}

// While clicking is off the strip shrinks to its On-Off button (the top one of a column stays
// put), and its other buttons are disabled; switching on brings the whole strip back.
TEST_F(ClicksPanel, ShrinksToTheOnOffButtonWhileClickingIsOff) {
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        defaults().setInteger("ClicksPanelStyle", style);
        make();
        const Rect full = window().frame();
        const Rect onOffOnScreen = button("On-Off").convertRectToScreen(button("On-Off").bounds());
        world.engine().setStillpressOn(false);
        settle();
        const double shortLength = 2 * panel->end() + (style == 1 ? panel->buttonSize().width : panel->buttonSize().height);
        EXPECT_EQ(style == 1 ? window().frame().width() : window().frame().height(), shortLength);
        EXPECT_EQ(window().frame().maxY(), full.maxY());
        EXPECT_EQ(button("On-Off").convertRectToScreen(button("On-Off").bounds()), onOffOnScreen);
        EXPECT_FALSE(button("Click").isEnabled());
        EXPECT_TRUE(button("On-Off").isEnabled());
        world.engine().setStillpressOn(true);
        settle();
        EXPECT_EQ(window().frame(), full);
        EXPECT_TRUE(button("Click").isEnabled());
        panel.reset();
    }
}

// A dwell over a button presses it: the entry is selected, nothing reaches the application, and
// the chosen click is the one the next dwell makes. Margins and gaps are not buttons.
TEST_F(ClicksPanel, ADwellOverAButtonPressesItAndTheChoiceStays) {
    make();
    ASSERT_EQ(world.selected(), "Click");
    const Rect click = button("Click").convertRectToScreen(button("Click").bounds());
    const Rect onOff = button("On-Off").convertRectToScreen(button("On-Off").bounds());
    // The gap between On-Off and Click, and the top margin.
    for (const Point spot : {flippedCentre(Rect(click.minX() + 5, click.maxY() + 2, 10, onOff.minY() - click.maxY() - 4)),
                             flippedCentre(Rect(onOff.minX() + 5, onOff.maxY() + 2, 10, 4))}) {
        restOn(spot);
        EXPECT_FALSE(world.engine().mouseInPanel()) << spot.x << "," << spot.y;
        EXPECT_EQ(world.selected(), "Click");
    }

    restOn(centreOf("Double-Click"));
    EXPECT_TRUE(world.engine().mouseInPanel());
    EXPECT_EQ(world.selected(), "Double-Click");
    EXPECT_EQ(button("Double-Click").state(), platform::Cell::On);
    EXPECT_EQ(button("Click").state(), platform::Cell::Off);
    EXPECT_TRUE(world.buttons().empty());

    restOn(EngineWorld::kStart);
    EXPECT_FALSE(world.engine().mouseInPanel());
    EXPECT_EQ(world.buttons(), (std::vector<std::string>{"down1 (200,200)", "up1 (200,200)", "down2 (200,200)",
                                                         "up2 (200,200)"}));
}

// With auto-hide the panel fades out one fade interval after the pointer left the area a button
// width around it; coming back first cancels the fade, and near the panel it stays.
TEST_F(ClicksPanel, FadesOutWhileThePointerIsAwayWithAutoHide) {
    defaults().setBool("ClicksPanelAutoHide", true);
    defaults().setFloat("ClicksPanelFadeInterval", 1.5f);
    defaults().setFloat("ClicksPanelOpacity2", 0.75f);
    world.user().moveTo({700, 400});
    make();
    const Rect frame = window().frame();
    const double margin = panel->buttonSize().width;
    // Shown at once, then one timer for the pointer away.
    EXPECT_FALSE(panel->isHidden());
    ASSERT_NE(panel->fadeTimer(), nullptr);
    const platform::Timer* timer = panel->fadeTimer();
    world.user().moveTo({710, 400});
    EXPECT_EQ(panel->fadeTimer(), timer);

    world.user().rest(1.0);
    world.user().moveTo(flippedCentre(Rect(frame.maxX() + margin - 2, frame.midY(), 1, 1)));
    EXPECT_EQ(panel->fadeTimer(), nullptr);
    world.user().rest(3);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_DOUBLE_EQ(window().alphaValue(), 0.75);

    world.user().moveTo(flippedCentre(Rect(frame.maxX() + margin + 2, frame.midY(), 1, 1)));
    world.user().rest(1.4);
    EXPECT_FALSE(panel->isHidden());
    world.user().rest(0.5);
    EXPECT_TRUE(panel->isHidden());
    world.user().rest(0.5);
    EXPECT_EQ(window().alphaValue(), 0);

    // Turning auto-hide off shows the panel again, wherever the pointer is.
    defaults().setBool("ClicksPanelAutoHide", false);
    world.user().rest(0.5);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_DOUBLE_EQ(window().alphaValue(), 0.75);
}

// The opacity and fade interval are read once a run, when the class is first used.
TEST_F(ClicksPanel, ReadsItsOpacityOncePerRun) {
    defaults().setFloat("ClicksPanelOpacity2", 0.5f);
    make();
    world.user().rest(0.5);
    EXPECT_DOUBLE_EQ(window().alphaValue(), 0.5);
    defaults().setFloat("ClicksPanelOpacity2", 0.25f);
    panel.reset();
    make();
    world.user().rest(0.5);
    EXPECT_DOUBLE_EQ(window().alphaValue(), 0.5);
}

// Resting on On-Off switches clicking on; a press in the next 0.3 s does nothing, so the switch
// is not undone at once, and a later one does.
TEST_F(ClicksPanelWhileOff, RestingOnOnOffSwitchesOnAndSwallowsTheNextPressBriefly) {
    make();
    world.moveTo(centreOf("On-Off"));
    EXPECT_TRUE(world.engine().mouseInActivationArea());
    // The activation interval, then the switch.
    world.user().rest(1.0);
    world.user().rest(0.05);
    ASSERT_TRUE(world.engine().stillpressOn());
    EXPECT_TRUE(panel->isSwallowingMouseDowns());
    world.user().click();
    EXPECT_TRUE(world.engine().stillpressOn());
    world.user().rest(0.3);
    EXPECT_FALSE(panel->isSwallowingMouseDowns());
    world.user().click();
    EXPECT_FALSE(world.engine().stillpressOn());
}

// Pressing On-Off to switch on is the user's own choice: no press is swallowed after it.
TEST_F(ClicksPanelWhileOff, PressingOnOffSwitchesOnWithoutSwallowing) {
    make();
    world.user().moveTo(centreOf("On-Off"));
    world.user().click();
    world.user().rest(0.01);
    ASSERT_TRUE(world.engine().stillpressOn());
    EXPECT_FALSE(panel->isSwallowingMouseDowns());
    world.user().click();
    EXPECT_FALSE(world.engine().stillpressOn());
}

// Pressing any other button switches clicking on as well (the button's own change applied).
TEST_F(ClicksPanel, PressingAnotherButtonSelectsItsEntry) {
    defaults().setObject("ClicksPanelClicks", names({"Click", "Double-Click", "ToggleShift", "Lock"}));
    make();
    for (const char* name : {"ToggleShift", "Lock"}) {
        world.user().moveTo(centreOf(name));
        world.user().click();
        EXPECT_EQ(button(name).state(), platform::Cell::On) << name;
    }
    EXPECT_TRUE(world.engine().lockCurrentClick());
    EXPECT_NE(world.engine().modifierController().flags() & SPModifierFlags::Shift, 0u);
}

namespace {

// The panel's own pixel at a point of a button (its bounds' coordinates, y up).
platform::Color pixelOf(SPNewClicksPanelButton& button, Point inButton) {
    platform::Window& window = *button.window();
    window.display();
    const Point p = button.convertPointToView(inButton, nullptr);
    return window.surface().colorAt(int(p.x), int(window.frame().height() - p.y - 1));
}

bool isGrey(const platform::Color& c, double level) {
    const double tolerance = 0.02;
    return std::abs(c.red - level) < tolerance && std::abs(c.green - level) < tolerance &&
           std::abs(c.blue - level) < tolerance && c.alpha > 0.99;
}

}  // namespace

// An on button shows a white symbol whether or not the pointer is over it, and its hover
// highlight behind it while the pointer is there; an off one a grey symbol on the dark strip.
TEST_F(ClicksPanel, ButtonsShowTheirStateAndTheHover) {
    make();
    SPNewClicksPanelButton& click = button("Click");  // selected
    SPNewClicksPanelButton& drag = button("Drag");
    const Point centre{click.bounds().midX(), click.bounds().midY()}, corner{1, 1};
    EXPECT_TRUE(isGrey(pixelOf(click, centre), 1.0));
    EXPECT_TRUE(isGrey(pixelOf(click, corner), 0.1));
    EXPECT_TRUE(isGrey(pixelOf(drag, corner), 0.1));

    world.user().moveTo(centreOf("Click"));
    EXPECT_TRUE(isGrey(pixelOf(click, centre), 1.0));
    const platform::Color highlight = VXPopupWindow::popupHighlightBackgroundColor();
    const platform::Color behind = pixelOf(click, corner);
    EXPECT_NEAR(behind.blue, highlight.blue, 0.02);
    EXPECT_NEAR(behind.red, highlight.red, 0.02);

    world.user().moveTo(centreOf("Drag"));
    EXPECT_TRUE(isGrey(pixelOf(click, corner), 0.1));
    const platform::Color hovered = pixelOf(drag, {drag.bounds().midX() - 6, drag.bounds().midY()});
    EXPECT_NEAR(hovered.blue, 1.0, 0.02);
    EXPECT_NEAR(hovered.red, 0.9, 0.02);
}

// Rebuilt while clicking is off, the strip shows its other buttons disabled: a dim symbol, no
// highlight under the pointer, and a drag on one moves the panel.
TEST_F(ClicksPanelWhileOff, DisabledButtonsAreDimAndDragThePanel) {
    make();
    defaults().setObject("ClicksPanelClicks", names({"Click", "Drag"}));
    settle();
    SPNewClicksPanelButton& click = button("Click");
    ASSERT_FALSE(click.isEnabled());
    world.user().moveTo(centreOf("Click"));
    EXPECT_TRUE(isGrey(pixelOf(click, {click.bounds().midX(), click.bounds().midY()}), 0.2));
    EXPECT_TRUE(isGrey(pixelOf(click, {1, 1}), 0.1));

    const Rect before = window().frame();
    const Point from = centreOf("Click");
    world.user().press();
    world.user().moveTo({from.x + 30, from.y + 40});
    world.user().release();
    EXPECT_EQ(window().frame().origin, (Point{before.minX() + 30, before.minY() - 40}));
    EXPECT_FALSE(world.engine().stillpressOn());
}
