#include "UiWorld.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/WindowController.h"
#include "platform/ui/WindowDelegate.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using platform::test::UiWorld;

namespace {

struct ClosingDelegate : WindowDelegate {
    bool allow = true;
    std::vector<std::string> told;
    bool windowShouldClose(Window&) override {
        told.push_back("should close");
        return allow;
    }
    void windowWillClose(Window&) override { told.push_back("will close"); }
};

// An interface file gives the controller its window, with views and a button inside; the
// controller shows it, and the user's close asks the delegate first.
TEST(WindowController, TakesItsWindowFromAnInterfaceFileShowsAndClosesIt) {
    UiWorld world;
    InterfaceLoader::registerPlatformClasses(ClassRegistry::shared());
    auto controller = std::make_shared<WindowController>();
    auto objects =
        InterfaceLoader::loadText(R"({"objects": [
        {"id": "panel", "class": "Panel", "properties": {"frame": [100, 100, 200, 80], "title": "Clicks"}, "items": ["content"]},
        {"id": "content", "class": "View", "properties": {"frame": [0, 0, 200, 80]}, "items": ["button"]},
        {"id": "button", "class": "Button", "properties": {"frame": [10, 10, 40, 40], "title": "On", "tag": 3}}],
      "outlets": [{"object": "owner", "outlet": "window", "to": "panel"}]})",
                                  *controller, "Panel.json", ClassRegistry::shared(), UserDefaultsController::shared());
    ASSERT_TRUE(objects) << objects.error().message;
    Window* window = controller->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->frame(), Rect(100, 100, 200, 80));
    ASSERT_NE(window->contentView(), nullptr);
    ASSERT_EQ(window->contentView()->subviews().size(), 1u);
    auto* button = dynamic_cast<Button*>(window->contentView()->subviews()[0].get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->tag(), 3);
    EXPECT_EQ(button->frame(), Rect(10, 10, 40, 40));

    controller->showWindow();
    EXPECT_TRUE(window->isVisible());
    ClosingDelegate delegate;
    window->setDelegate(&delegate);
    int closeNotices = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(Window::kWillCloseNotification, window,
                                                                 [&](const Notification&) { ++closeNotices; });
    delegate.allow = false;
    window->performClose();
    EXPECT_TRUE(window->isVisible());
    delegate.allow = true;
    controller->actionNamed("performClose:")(nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(delegate.told, (std::vector<std::string>{"should close", "should close", "will close"}));
    EXPECT_EQ(closeNotices, 1);
}

TEST(WindowController, AMissingInterfaceFileGivesNoWindowAndIsLogged) {
    UiWorld world;
    SystemLog::clearRecordedLines();
    WindowController controller("NoSuchWindow");
    EXPECT_EQ(controller.window(), nullptr);
    EXPECT_EQ(controller.window(), nullptr);  // tried once
    controller.showWindow();
    bool logged = false;
    for (const auto& entry : SystemLog::recordedLines()) logged |= entry.line.find("NoSuchWindow") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Bad frames are refused, not guessed.
TEST(WindowController, InterfaceFramesMustBeFourFiniteNumbers) {
    View view;
    const Value bad[] = {Value::array({1, 2, 3}), Value::array({1, 2, -3, 4}), Value::array({"a", 2, 3, 4}), Value(5),
                         Value::array({1, 2, std::nan(""), 4})};
    for (const Value& frame : bad) EXPECT_FALSE(view.setProperty("frame", frame)) << frame.description();
    EXPECT_TRUE(view.setProperty("frame", Value::array({1, 2.5, 3, 4})));
    EXPECT_EQ(view.frame(), Rect(1, 2.5, 3, 4));
}

}  // namespace
