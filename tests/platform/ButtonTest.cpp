#include "UiWorld.h"

#include "platform/foundation/Binding.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::UiWorld;

namespace {

// A button at (100, 100, 80, 30) on screen, counting its actions.
struct ButtonTest : ::testing::Test {
    ButtonTest() : window(Rect(100, 100, 200, 100)) {
        window.setContentView(std::make_shared<View>());
        button = std::make_shared<Button>(Rect(0, 0, 80, 30));
        button->setTitle("Press");
        button->setAction([this](Object* sender) {
            ++actions;
            EXPECT_EQ(sender, button.get());
        });
        window.contentView()->addSubview(button);
        window.orderFront();
    }
    UiWorld world;
    Window window;
    std::shared_ptr<Button> button;
    int actions = 0;
};

}  // namespace

TEST_F(ButtonTest, AReleaseInsideFiresOnceAndOneOutsideNever) {
    world.moveTo({120, 110});
    world.press();
    EXPECT_TRUE(button->cell().isHighlighted());
    world.moveTo({250, 110});
    EXPECT_FALSE(button->cell().isHighlighted()) << "the pointer left the button";
    world.release();
    EXPECT_EQ(actions, 0);

    // Out and back in again: highlighted again, and the release fires.
    world.moveTo({120, 110});
    world.press();
    world.moveTo({250, 110});
    world.moveTo({130, 115});
    EXPECT_TRUE(button->cell().isHighlighted());
    world.release();
    EXPECT_FALSE(button->cell().isHighlighted());
    EXPECT_EQ(actions, 1);

    button->setEnabled(false);
    world.clickAt({120, 110});
    button->performClick();
    EXPECT_EQ(actions, 1) << "a disabled button takes no clicks";
}

// A check box ("switch" from an interface file) toggles on a click and shows its tick only while on,
// in the box at its left.
TEST_F(ButtonTest, ACheckBoxShowsItsTickWhileOn) {
    ASSERT_TRUE(button->setProperty("buttonType", "switch"));
    EXPECT_FALSE(button->setProperty("buttonType", "lever"));
    auto blueIn = [&] {
        window.display();
        int blue = 0;
        const Bitmap& surface = window.surface();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 18; ++x)
                if (surface.colorAt(x, surface.height() - 1 - y).blue >
                    surface.colorAt(x, surface.height() - 1 - y).red + 0.3)
                    ++blue;
        return blue;
    };
    EXPECT_EQ(blueIn(), 0);
    world.clickAt({105, 115});
    EXPECT_EQ(button->state(), 1);
    EXPECT_GT(blueIn(), 5);
    world.clickAt({105, 115});
    EXPECT_EQ(button->state(), 0);
    EXPECT_EQ(blueIn(), 0);
}

TEST_F(ButtonTest, ToggleTypesStepThroughTheirStates) {
    struct Case {
        ButtonCell::ButtonType type;
        bool mixed;
        std::vector<int> states;
    };
    using T = ButtonCell::ButtonType;
    const Case cases[] = {
        {T::momentaryPushIn, false, {0, 0, 0}},
        {T::pushOnPushOff, false, {1, 0, 1}},
        {T::toggle, true, {-1, 1, 0}},  // off, then mixed, on, off
        {T::radio, false, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        button->setState(0);
        button->setButtonType(c.type);
        button->cell().setAllowsMixedState(c.mixed);
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            world.clickAt({120, 110});
            seen.push_back(button->state());
        }
        EXPECT_EQ(seen, c.states);
    }
    EXPECT_EQ(actions, 12);
}

TEST_F(ButtonTest, EnabledAndValueFollowTheirBoundSettingsAndAClickWritesTheValueBack) {
    UserDefaultsController& controller = world.session.defaultsController();
    UserDefaults& defaults = controller.defaults();
    ASSERT_TRUE(button->bind("enabled", Binding::toDefaults(controller, "values.AutoClickOn")));
    EXPECT_FALSE(button->isEnabled()) << "a missing setting reads as off";
    defaults.setBool("AutoClickOn", true);
    EXPECT_TRUE(button->isEnabled());

    button->setButtonType(ButtonCell::ButtonType::pushOnPushOff);
    defaults.setBool("ClicksPanelShown", true);
    ASSERT_TRUE(button->bind("value", Binding::toDefaults(controller, "values.ClicksPanelShown")));
    EXPECT_EQ(button->state(), 1);
    std::vector<int> statesSeen;
    Observation watching = button->observe("state", [&](const Change&) { statesSeen.push_back(button->state()); });
    world.clickAt({120, 110});
    EXPECT_EQ(defaults.objectForKey("ClicksPanelShown"), Value(false)) << "stays a boolean";
    ASSERT_FALSE(statesSeen.empty());
    EXPECT_EQ(statesSeen.back(), 0);
    defaults.setBool("AutoClickOn", false);
    world.clickAt({120, 110});
    EXPECT_EQ(button->state(), 0);
    EXPECT_EQ(actions, 1);

    // A check box writes a boolean also to a setting that has no value at all (none registered).
    defaults.setBool("AutoClickOn", true);
    button->setButtonType(ButtonCell::ButtonType::switchButton);
    ASSERT_TRUE(button->bind("value", Binding::toDefaults(controller, "values.IgnoreFnKey")));
    world.clickAt({120, 110});
    EXPECT_EQ(defaults.objectForKey("IgnoreFnKey"), Value(true));
    world.clickAt({120, 110});
    EXPECT_EQ(defaults.objectForKey("IgnoreFnKey"), Value(false));
}

// Tab walks the window's enabled buttons top to bottom and left to right (Shift-Tab back), going
// round at the ends and passing disabled and hidden ones; Space clicks the one with the focus,
// which shows a ring. A click by the pointer gives no button the focus.
TEST_F(ButtonTest, TabGivesTheFocusToEachEnabledButtonInTurnAndSpaceClicksIt) {
    auto make = [&](const char* title, Rect frame) {
        auto made = std::make_shared<Button>(frame);
        made->setTitle(title);
        window.contentView()->addSubview(made);
        return made;
    };
    const auto top = make("Top", Rect(100, 60, 80, 30));
    const auto disabled = make("Disabled", Rect(0, 60, 80, 30));
    disabled->setEnabled(false);
    const auto hidden = make("Hidden", Rect(100, 0, 80, 30));
    hidden->setHidden(true);
    world.session.workspace().activate(world.session.processInfo().processIdentifier());
    world.clickAt({120, 110});
    ASSERT_TRUE(window.isKeyWindow());
    EXPECT_EQ(window.firstResponder(), &window) << "a click gives no focus";
    auto type = [&](const char* key) { world.session.user().typeKey(sim::SimKeyNames::keyCode(key).value()); };
    std::vector<Responder*> focus;
    for (int i = 0; i < 3; ++i) {
        type("Tab");
        focus.push_back(window.firstResponder());
    }
    EXPECT_EQ(focus, (std::vector<Responder*>{top.get(), button.get(), top.get()}));
    world.session.user().holdModifier(kEventFlagMaskShift);
    type("Tab");
    world.session.user().releaseModifier(kEventFlagMaskShift);
    EXPECT_EQ(window.firstResponder(), button.get());

    auto ringPixels = [&] {
        window.display();
        int ring = 0;
        const Bitmap& surface = window.surface();
        for (int x = 0; x < 80; ++x) {
            const Color c = surface.colorAt(x, surface.height() - 2);  // the button's second row from the bottom
            if (c.blue > c.red + 0.3) ++ring;
        }
        return ring;
    };
    EXPECT_GT(ringPixels(), 40);
    const int before = actions;
    type("Space");
    EXPECT_EQ(actions, before + 1);
    type("Tab");
    EXPECT_EQ(ringPixels(), 0) << "the ring went with the focus";
}
