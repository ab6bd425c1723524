#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPAnimationController.h"
#include "app/engine/SPModifierFlags.h"
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPClicksPanelController.h"
#include "app/interface/SPNewClicksPanel.h"
#include "app/interface/SPNewClicksPanelButton.h"
#include "app/interface/SPNewClicksPanelButtonCell.h"
#include "tests/engine/EngineWorld.h"
#include "tests/support/SnapshotPicture.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <optional>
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

// The application's classes, registered before the engine makes the status item (the last
// session ended those of the last test).
struct RegisteredClasses {
    RegisteredClasses() { SPRegisterApplicationClasses(); }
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

// Only the two groups and Lock open gaps; names before a group are left out; a name given twice
// keeps its first place, and On-Off is always first.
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
        {names({"Click", "Click", "Drag", "On-Off", "Lock"}), {"On-Off", "", "Click", "Drag", "", "Lock"}},
        {names({"Click", "Drag", "On-Off", "Lock"}), {"On-Off", "", "Click", "Drag", "", "Lock"}},
        {names({"Lock", "Click", "Lock", "ToggleShift", "Click"}),
         {"On-Off", "", "Click", "", "Lock", "", "ToggleShift"}},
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
    const Case cases[] = {{1.0f, {78, 52}, 21, 28},  {0.9f, {60, 40}, 15, 24}, {0.6f, {60, 40}, 15, 24},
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
                const Size expected =
                    style == 1 ? Size{length, k.button.height + 2 * c} : Size{k.button.width + 2 * c, length};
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

// The first placement keeps to the visible frame, which a dock at the left and the bottom moves.
TEST_F(ClicksPanel, IsFirstPlacedWithinTheVisibleFrame) {
    world.world.session.screens().setVisibleFrame(0, Rect(60, 80, 1380, 798));
    make();
    EXPECT_EQ(window().frame().minX(), 80);
    EXPECT_EQ(window().frame().minY(), 80 + (798 - window().frame().height()) / 2);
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
// put), and its other buttons are disabled; switching on brings the whole strip back. Both
// changes are animated; only the first resize, at start, is not.
TEST_F(ClicksPanel, ShrinksToTheOnOffButtonWhileClickingIsOff) {
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        defaults().setInteger("ClicksPanelStyle", style);
        make();
        const Rect full = window().frame();
        const Rect onOffOnScreen = button("On-Off").convertRectToScreen(button("On-Off").bounds());
        const auto length = [&] { return style == 1 ? window().frame().width() : window().frame().height(); };
        world.engine().setStillpressOn(false);
        world.user().rest(0.1);
        const double shortLength =
            2 * panel->end() + (style == 1 ? panel->buttonSize().width : panel->buttonSize().height);
        EXPECT_GT(length(), shortLength) << "half way";
        EXPECT_LT(length(), full.height() + full.width() - (style == 1 ? full.height() : full.width()));
        EXPECT_EQ(window().frame().maxY(), full.maxY());
        world.user().rest(0.15);
        EXPECT_EQ(length(), shortLength);
        EXPECT_EQ(window().frame().maxY(), full.maxY());
        EXPECT_EQ(button("On-Off").convertRectToScreen(button("On-Off").bounds()), onOffOnScreen);
        EXPECT_FALSE(button("Click").isEnabled());
        EXPECT_TRUE(button("On-Off").isEnabled());
        world.engine().setStillpressOn(true);
        world.user().rest(0.25);
        EXPECT_EQ(window().frame(), full);
        EXPECT_TRUE(button("Click").isEnabled());
        panel.reset();
    }
}

// Started while clicking is off, the panel is short at once: the first resize is not animated.
TEST_F(ClicksPanelWhileOff, StartsShortWithoutAnimating) {
    make();
    EXPECT_EQ(window().frame().height(), 2 * panel->end() + panel->buttonSize().height);
}

// A name given twice keeps its first place: no empty slot is left, and On-Off stays the first
// button, the one left when the strip shrinks, so the panel can still switch clicking on.
TEST_F(ClicksPanelWhileOff, ANameGivenTwiceKeepsItsFirstPlace) {
    for (const Value& chosen :
         {names({"Click", "Click", "Drag", "On-Off", "Lock"}), names({"Click", "Drag", "On-Off", "Lock"})}) {
        SCOPED_TRACE(chosen.description());
        defaults().setObject("ClicksPanelClicks", chosen);
        make();
        const Size b = panel->buttonSize();
        // On-Off | Click Drag | Lock
        EXPECT_EQ(panel->fullLength(), 2 * panel->end() + 4 * b.height + 2 * panel->gap());
        const Rect onOff = button("On-Off").convertRectToScreen(button("On-Off").bounds());
        const Rect shown = window().frame();
        EXPECT_EQ(onOff.maxY(), shown.maxY() - panel->end());
        EXPECT_GE(onOff.minY(), shown.minY()) << "On-Off lies in the short strip";
        restOn(centreOf("On-Off"));
        EXPECT_TRUE(world.engine().stillpressOn());
        world.engine().setStillpressOn(false);
        panel.reset();
        settle();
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
    for (const Point spot :
         {flippedCentre(Rect(click.minX() + 5, click.maxY() + 2, 10, onOff.minY() - click.maxY() - 4)),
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
    EXPECT_EQ(world.buttons(),
              (std::vector<std::string>{"down1 (200,200)", "up1 (200,200)", "down2 (200,200)", "up2 (200,200)"}));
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

// The opacity keeps to the range the preferences offer, so the panel can always be seen; a value
// of the wrong kind gives the registered one.
TEST_F(ClicksPanel, KeepsItsOpacityWhereThePanelCanBeSeen) {
    struct Case {
        Value stored;
        double alpha;
    };
    const Case cases[] = {{Value(0.0), 0.2f}, {Value(-3.0), 0.2f},  {Value(0.5), 0.5f},
                          {Value(2.0), 1.0},  {Value("dim"), 0.9f}, {Value(std::nan("")), 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.description());
        platform::ClassRegistry::shared().reset();
        SPRegisterApplicationClasses();
        defaults().setObject("ClicksPanelOpacity2", c.stored);
        make();
        world.user().rest(0.5);
        EXPECT_DOUBLE_EQ(window().alphaValue(), c.alpha);
        panel.reset();
    }
}

// A panel faded out cannot be seen: a dwell where it stands clicks what lies beneath, and presses
// no button of the panel.
TEST_F(ClicksPanel, AFadedOutPanelTakesNoDwell) {
    make();
    const Point doubleClick = centreOf("Double-Click");
    world.moveTo(doubleClick);
    panel->fadePanelOut();
    world.user().rest(1.2);
    world.finish();
    EXPECT_EQ(world.selected(), "Click");
    EXPECT_EQ(button("Double-Click").state(), platform::Cell::Off);
    EXPECT_FALSE(world.engine().clicksPanelFrame());
    const std::string at = "(" + std::to_string(int(doubleClick.x)) + "," + std::to_string(int(doubleClick.y)) + ")";
    EXPECT_EQ(world.buttons(), (std::vector<std::string>{"down1 " + at, "up1 " + at}));
}

// The pointer is in the panel while it is over any button, whichever order the entries and exits
// of two neighbouring buttons come in.
TEST_F(ClicksPanel, ThePointerIsInThePanelWhileOverAnyButton) {
    make();
    SPNewClicksPanelButton& click = button("Click");
    SPNewClicksPanelButton& drag = button("Drag");
    panel->mouseEntered(click);
    panel->mouseEntered(drag);
    panel->mouseExited(click);
    EXPECT_TRUE(world.engine().mouseInPanel());
    panel->mouseExited(drag);
    EXPECT_FALSE(world.engine().mouseInPanel());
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

// Each switch-on while the pointer rests on On-Off opens a full 0.3 s: on, off and on again in
// quick succession must not let the first window's end cut the second one short.
TEST_F(ClicksPanelWhileOff, EachSwitchOnSwallowsForItsOwnInterval) {
    make();
    world.moveTo(centreOf("On-Off"));
    world.engine().setStillpressOn(true);
    world.user().rest(0.1);
    world.engine().setStillpressOn(false);
    world.user().rest(0.05);
    world.engine().setStillpressOn(true);
    world.user().rest(0.2);
    ASSERT_TRUE(world.engine().stillpressOn());
    world.user().click();
    EXPECT_TRUE(world.engine().stillpressOn()) << "0.2 s after the second switch-on";
    world.user().rest(0.15);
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

// Pressing any other button applies its entry and leaves clicking on.
TEST_F(ClicksPanel, PressingAnotherButtonAppliesItsEntry) {
    defaults().setObject("ClicksPanelClicks", names({"Click", "Double-Click", "ToggleShift", "Lock"}));
    make();
    for (const char* name : {"ToggleShift", "Lock"}) {
        world.user().moveTo(centreOf(name));
        world.user().click();
        EXPECT_EQ(button(name).state(), platform::Cell::On) << name;
        EXPECT_TRUE(world.engine().stillpressOn()) << name;
    }
    EXPECT_TRUE(world.engine().lockCurrentClick());
    EXPECT_NE(world.engine().modifierController().flags() & SPModifierFlags::Shift, 0u);
}

// The action of a button other than On-Off switches clicking on when it is off: a press that
// began while clicking was on and ends after it went off still turns it on.
TEST_F(ClicksPanelWhileOff, AnotherButtonsActionSwitchesClickingOn) {
    make();
    panel->panelButtonPressed(&button("Double-Click"));
    settle();
    EXPECT_TRUE(world.engine().stillpressOn());
    panel->panelButtonPressed(&button("On-Off"));
    settle();
    EXPECT_TRUE(world.engine().stillpressOn()) << "On-Off's own action switches nothing";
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
    EXPECT_TRUE(isGrey(pixelOf(click, {click.bounds().midX(), click.bounds().midY()}),
                       SPNewClicksPanelButtonCell::kDisabledLevel));
    EXPECT_TRUE(isGrey(pixelOf(click, {1, 1}), 0.1));

    const Rect before = window().frame();
    const Point from = centreOf("Click");
    world.user().press();
    world.user().moveTo({from.x + 30, from.y + 40});
    world.user().release();
    EXPECT_EQ(window().frame().origin, (Point{before.minX() + 30, before.minY() - 40}));
    EXPECT_FALSE(world.engine().stillpressOn());
}

namespace {

// The panel's own pixels, as it draws them before the window server lays them over the desktop
// at its opacity.
platform::Bitmap pictureOfPanel(SPNewClicksPanel& window) {
    window.display();
    return window.surface();
}

// The bounding box, in the picture's pixels (y down), of the pixels of a button brighter than
// the level: its symbol's ink.
Rect inkOf(const platform::Bitmap& picture, const SPNewClicksPanel& window, SPNewClicksPanelButton& button,
           double level) {
    const Rect r = button.frame();
    const double top = window.frame().height() - r.maxY();
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    for (int y = int(top); y < int(top + r.height()); ++y)
        for (int x = int(r.minX()); x < int(r.maxX()); ++x)
            if (picture.colorAt(x, y).red > level && picture.colorAt(x, y).green > level) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

}  // namespace

namespace {

// The bounding box, relative to the area (in the picture's pixels, y down; the whole picture
// without one), of the pixels that differ from the area's corner (the button's background) by
// more than a tenth in some channel: the symbol's ink and glow.
Rect inkAgainstCorner(const platform::Bitmap& picture, std::optional<Rect> within = std::nullopt) {
    const Rect area = within.value_or(Rect(0, 0, picture.width(), picture.height()));
    const int x0 = int(area.minX()), y0 = int(area.minY());
    const platform::Color ground = picture.colorAt(x0 + 1, y0 + 1);
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    for (int y = 0; y < int(area.height()); ++y)
        for (int x = 0; x < int(area.width()); ++x) {
            const platform::Color c = picture.colorAt(x0 + x, y0 + y);
            if (std::abs(c.red - ground.red) > 0.1 || std::abs(c.green - ground.green) > 0.1 ||
                std::abs(c.blue - ground.blue) > 0.1) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    if (maxX < 0) return {};
    return Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

}  // namespace

// A button chosen by resting on it shows its symbol once on the screen: the symbol at the pointer
// gives way while the pointer is over the panel's buttons (the selected button shows the choice)
// and comes back beside the pointer once it leaves them. Judged on the screen as composited, the
// pointer left out, in both looks.
TEST_F(ClicksPanel, AChosenButtonsSymbolIsDrawnOnce) {
    auto& server = world.world.session.windowServer();
    for (const bool classic : {false, true}) {
        SCOPED_TRACE(classic ? "classic" : "plain");
        VXPopupWindow::resetClassStyle();
        defaults().setBool("ClassicStyle", classic);
        make();
        restOn(centreOf("Double-Click"));
        ASSERT_EQ(world.selected(), "Double-Click");
        ASSERT_TRUE(world.engine().animWindowController().isDrawingKey("symbol"));
        world.user().rest(0.1);  // the overlay redraws where the pointer is
        SPNewClicksPanelButton& chosen = button("Double-Click");
        const Rect frame = chosen.convertRectToScreen(chosen.bounds());
        server.setPointerLocation(std::nullopt);
        const platform::Bitmap screen = server.composite(frame);
        const Rect onScreen = inkAgainstCorner(screen);
        // The highlight is whole, the classic look's gloss beneath it.
        const platform::Color left = screen.colorAt(2, 2), right = screen.colorAt(screen.width() - 3, 2);
        EXPECT_NEAR(left.red, right.red, 0.02) << "the gloss over the highlight";
        EXPECT_NEAR(left.blue, right.blue, 0.02);
        window().display();
        const Rect drawn = inkAgainstCorner(
            window().surface(), Rect(chosen.frame().minX(), window().frame().height() - chosen.frame().maxY(),
                                     frame.width(), frame.height()));
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_NEAR(onScreen.minY(), drawn.minY(), 1) << "nothing drawn above the button's own symbol";
        EXPECT_NEAR(onScreen.height(), drawn.height(), 1);
        EXPECT_NEAR(onScreen.width(), drawn.width(), 1);

        // Away from the panel the symbol shows above the pointer again.
        const Point away{700, 400};
        restOn(away, 0.3);
        ASSERT_FALSE(world.engine().mouseInPanel());
        server.setPointerLocation(std::nullopt);
        const Rect above = VXFlipRect(Rect(away.x - 20, away.y - 24, 40, 22));
        EXPECT_FALSE(inkAgainstCorner(server.composite(above)).isEmpty()) << "the symbol beside the pointer";
        restOn(away);  // the double click is made and the choice goes back to the default
        panel.reset();
        settle();
    }
}

// The look the program ships, "ClassicStyle" on: a column has a gloss down its left side and a
// dark rim just inside its edge; a row has the gloss over its upper half.
TEST_F(ClicksPanel, TheClassicLookHasAGlossAndARim) {
    VXPopupWindow::resetClassStyle();
    defaults().removeObjectForKey("ClassicStyle");
    ASSERT_TRUE(VXPopupWindow::classicStyle()) << "the registered look";
    for (const int style : {0, 1}) {
        SCOPED_TRACE(style);
        defaults().setInteger("ClicksPanelStyle", style);
        make();
        const platform::Bitmap picture = pictureOfPanel(window());
        const int w = picture.width(), h = picture.height();
        // In the end margin beyond the first button, where only the strip itself is drawn.
        const int alongEnd = int(panel->end() / 2);
        const auto at = [&](double across, int along) {
            return style == 1 ? picture.colorAt(w - 1 - along, int(across * (h - 1)))
                              : picture.colorAt(int(across * (w - 1)), h - 1 - along);
        };
        if (style == 0) {
            EXPECT_GT(at(0.08, alongEnd).red, 0.3) << "the gloss at the left";
            EXPECT_TRUE(isGrey(at(0.7, alongEnd), 0.1)) << "none at the right";
            EXPECT_TRUE(isGrey(picture.colorAt(w - 1, h / 2), 0.15)) << "the rim";
        } else {
            EXPECT_GT(picture.colorAt(w - alongEnd, int(0.1 * h)).red, 0.3) << "the gloss at the top";
            EXPECT_TRUE(isGrey(picture.colorAt(w - alongEnd, int(0.8 * h)), 0.1)) << "none below";
            EXPECT_TRUE(isGrey(picture.colorAt(w / 2, h - 1), 0.15)) << "the rim";
        }
        panel.reset();
    }
}

// The symbols grow with the panel's size, and the on symbol carries a glow that can be seen (in
// the plain look, whose strip has no gloss over the symbols); writes the picture of both looks at
// the smallest and the largest size.
TEST_F(ClicksPanel, SymbolsGrowWithThePanelAndTheOnSymbolGlows) {
    defaults().setObject("ClicksPanelClicks", names({"Click", "Double-Click", "Drag", "ToggleShift", "Lock"}));
    std::vector<platform::Bitmap> pictures;
    double dragInkWidth[2] = {0, 0};
    for (const bool classic : {true, false}) {
        VXPopupWindow::resetClassStyle();
        defaults().setBool("ClassicStyle", classic);
        for (const float size : {0.2f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "classic " << classic << " size " << size);
            defaults().setFloat("ClicksPanelSize", size);
            make();
            world.user().moveTo(centreOf("Drag"));
            settle();
            const platform::Bitmap picture = pictureOfPanel(window());
            pictures.push_back(picture);
            if (classic) {
                panel.reset();
                continue;
            }
            // Drag is under the pointer, pale blue on the highlight.
            const Rect drag = inkOf(picture, window(), button("Drag"), 0.5);
            ASSERT_FALSE(drag.isEmpty());
            EXPECT_GT(drag.width(), 0.35 * button("Drag").frame().width()) << "the symbol fills its button";
            dragInkWidth[size > 0.5f] = drag.width();
            // Beside the lit symbol its glow; beside an unlit one the plain strip.
            const Rect onOff = inkOf(picture, window(), button("On-Off"), 0.5);
            ASSERT_FALSE(onOff.isEmpty());
            const platform::Color glow = picture.colorAt(int(onOff.minX()) - 2, int(onOff.midY()));
            EXPECT_GT(glow.red, 0.18) << "a glow beside On-Off";
            const Rect lock = inkOf(picture, window(), button("Lock"), 0.3);
            ASSERT_FALSE(lock.isEmpty());
            EXPECT_TRUE(isGrey(picture.colorAt(int(lock.minX()) - 2, int(lock.midY())), 0.1)) << "none beside Lock";
            panel.reset();
        }
    }
    EXPECT_GT(dragInkWidth[1], 1.8 * dragInkWidth[0]);

    // Side by side on the desktop's grey: classic small and large, then the plain look.
    int width = 10, height = 0;
    for (const platform::Bitmap& p : pictures) width += p.width() + 10, height = std::max(height, p.height() + 20);
    platform::Bitmap sheet(width, height);
    {
        platform::Graphics g(sheet);
        g.setFillColor(platform::Color::white(0.55));
        g.fillRect(g.bounds());
        double x = 10;
        for (const platform::Bitmap& p : pictures) {
            g.drawBitmap(p, Rect(x, height - 10 - p.height(), p.width(), p.height()));
            x += p.width() + 10;
        }
    }
    SPWritePicture(sheet, "clicks-panel-looks");
}
