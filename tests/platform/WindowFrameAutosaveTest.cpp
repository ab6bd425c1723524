#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/ui/FrameAnimator.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFrameAutosave.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

// The saved place comes back by its top left corner, and every later move is saved; a damaged
// value restores nothing and is replaced by the next save.
TEST(WindowFrameAutosave, RestoresTheTopLeftCornerAndSavesEveryMove) {
    TestDesktop desktop;
    UserDefaults& defaults = UserDefaults::standard();
    const std::string key = WindowFrameAutosave::settingsKey("Tools");
    for (const Value& damaged : {Value("20 30 40 50"), Value::array({1, 2, 3}), Value::array({1, 2, -3, 4})}) {
        defaults.setObject(key, damaged);
        Window window(Rect(5, 5, 100, 40));
        WindowFrameAutosave autosave(window, "Tools");
        EXPECT_FALSE(autosave.restore()) << damaged.description();
        EXPECT_EQ(window.frame(), Rect(5, 5, 100, 40));
    }
    defaults.setObject(key, Value::array({300, 200, 10, 400}));
    Window window(Rect(0, 0, 100, 40));
    WindowFrameAutosave autosave(window, "Tools");
    ASSERT_TRUE(autosave.restore());
    EXPECT_EQ(window.frame(), Rect(300, 560, 100, 40));
    window.setFrame(Rect(50, 60, 120, 30));
    EXPECT_EQ(defaults.objectForKey(key), Value::array({50.0, 60.0, 120.0, 30.0}));
}

// An animated resize is saved once, where it ends (or where it was stopped), not at its steps.
TEST(WindowFrameAutosave, AnAnimatedResizeIsSavedOnceAtItsEnd) {
    TestDesktop desktop;
    UserDefaults& defaults = UserDefaults::standard();
    const std::string key = WindowFrameAutosave::settingsKey("Tools");
    Window window(Rect(0, 0, 100, 400));
    WindowFrameAutosave autosave(window, "Tools");
    std::vector<Value> saved;
    Observation watching = UserDefaultsController::shared().observe(
        "values." + key, [&](const Change&) { saved.push_back(defaults.objectForKey(key)); });
    FrameAnimator animator(window);
    animator.animate(Rect(0, 300, 100, 100));
    desktop.session.user().rest(1);
    EXPECT_EQ(saved, (std::vector<Value>{Value::array({0.0, 300.0, 100.0, 100.0})}));

    saved.clear();
    animator.animate(Rect(0, 0, 100, 400), 1);
    desktop.session.user().rest(0.5);
    EXPECT_TRUE(saved.empty()) << "nothing while it runs";
    animator.stop();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front(), defaults.objectForKey(key));
    EXPECT_EQ(saved.front(), Value::array({0.0, window.frame().minY(), 100.0, window.frame().height()}));
}

// A subview with a flexible bottom margin keeps its distance from the top of an unflipped
// superview; in a flipped one y already counts from the top.
TEST(View, AFlexibleBottomMarginKeepsTheDistanceFromTheTop) {
    for (const bool flipped : {false, true}) {
        auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
        parent->setFlipped(flipped);
        auto child = std::make_shared<View>(Rect(10, 70, 20, 20));
        child->setAutoresizingMask(View::flexibleRightMargin | View::flexibleBottomMargin);
        parent->addSubview(child);
        parent->setFrameSize({100, 60});
        EXPECT_EQ(child->frame(), Rect(10, flipped ? 70 : 30, 20, 20)) << flipped;
    }
}
