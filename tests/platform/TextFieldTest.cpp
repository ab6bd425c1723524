#include "UiWorld.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/Box.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace platform;
using platform::test::NotingView;
using platform::test::UiWorld;

namespace {

// A text field at (10, 10, 200, 20) in a noting view that fills a window at (100, 100).
struct TextFieldTest : ::testing::Test {
    TextFieldTest() : window(Rect(100, 100, 300, 100)) {
        auto content = std::make_shared<NotingView>(world.log, "content", Rect(0, 0, 300, 100));
        window.setContentView(content);
        field->setStringValue("Hello");
        content->addSubview(field);
        window.orderFront();
    }
    UiWorld world;
    Window window;
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect(10, 10, 200, 20));
};

TEST_F(TextFieldTest, ALabelPassesItsPressesOnAndASelectableFieldSelectsItsText) {
    world.clickAt({130, 120});
    EXPECT_EQ(world.takeLog(), (std::vector<std::string>{"content down", "content up"}));
    EXPECT_FALSE(field->hasSelectedText());

    field->setSelectable(true);
    world.clickAt({130, 120});
    EXPECT_TRUE(world.takeLog().empty()) << "the field keeps its presses";
    EXPECT_TRUE(field->hasSelectedText());
    EXPECT_EQ(window.firstResponder(), field.get());
    field->setStringValue("Bye");
    EXPECT_FALSE(field->hasSelectedText()) << "a new text drops the selection";
}

TEST_F(TextFieldTest, DrawsItsStringInItsColourFromTheTop) {
    window.setBackgroundColor(Color::white(1));
    field->setStringValue("MMMM");
    field->setFont(Font::system(16));
    field->setTextColor(Color{1, 0, 0, 1});
    window.display();
    const Bitmap strip = world.session.windowServer().composite(Rect(112, 110, 60, 20));
    double reddest = 1;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const Color c = strip.colorAt(x, y);
            if (c.red > 0.9) reddest = std::min(reddest, c.green);
        }
    EXPECT_LT(reddest, 0.1) << "red text on white";
}

TEST(InterfaceFileViews, TextFieldsImageViewsAndBoxesComeFromFiles) {
    TestDesktop shell{DesktopSetup::shell()};
    InterfaceLoader::registerPlatformClasses(ClassRegistry::shared());
    Object owner;
    const auto objects =
        InterfaceLoader::loadText(R"({
      "objects": [
        {"id": "box", "class": "Box", "properties": {"title": "Clicks", "frame": [0, 0, 200, 100]},
         "items": ["field", "picture"]},
        {"id": "field", "class": "TextField", "properties": {"stringValue": "Hi", "selectable": true,
                                                              "fontSize": 15, "bold": true, "alignment": "center"}},
        {"id": "picture", "class": "ImageView", "properties": {"imageScaling": 3}}
      ]})",
                                  owner, "Views.json", ClassRegistry::shared(), shell.session.defaultsController());
    ASSERT_TRUE(objects) << objects.error().message;
    ASSERT_EQ(objects->size(), 1u);
    auto box = std::dynamic_pointer_cast<Box>(objects->front());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title(), "Clicks");
    ASSERT_EQ(box->subviews().size(), 2u);
    auto field = std::dynamic_pointer_cast<TextField>(box->subviews()[0]);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->stringValue(), "Hi");
    EXPECT_TRUE(field->isSelectable());
    EXPECT_EQ(field->font(), Font::boldSystem(15));
    EXPECT_EQ(field->alignment(), TextAlignment::center);
    for (const auto& [key, wrong] : std::vector<std::pair<const char*, Value>>{{"fontSize", Value(0)},
                                                                               {"fontSize", Value("big")},
                                                                               {"bold", Value("yes")},
                                                                               {"alignment", Value("middle")}})
        EXPECT_FALSE(field->setProperty(key, wrong)) << key;
    auto picture = std::dynamic_pointer_cast<ImageView>(box->subviews()[1]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->imageScaling(), ImageScaling::proportionallyUpOrDown);
    EXPECT_FALSE(picture->mouseDownCanMoveWindow());
}

// A field's face, alignment and colour come from the file; a value of the wrong shape is refused
// and leaves the field as it was.
TEST(InterfaceFileViews, TextFieldsTakeTheirLookFromFiles) {
    TextField field;
    EXPECT_TRUE(field.setProperty("fontSize", Value(18)));
    EXPECT_TRUE(field.setProperty("bold", Value(true)));
    EXPECT_EQ(field.font(), Font::boldSystem(18));
    EXPECT_TRUE(field.setProperty("alignment", Value("center")));
    EXPECT_EQ(field.alignment(), TextAlignment::center);
    EXPECT_TRUE(field.setProperty("textColor", Value::array({0.1, 0.35, 0.85})));
    EXPECT_EQ(field.textColor(), (Color{0.1, 0.35, 0.85, 1}));
    EXPECT_TRUE(field.setProperty("textColor", Value::array({0.4})));
    EXPECT_EQ(field.textColor(), Color::white(0.4));

    const std::pair<const char*, Value> refused[] = {
        {"fontSize", Value(0)},
        {"fontSize", Value(500)},
        {"bold", Value::array({})},
        {"alignment", Value("justified")},
        {"textColor", Value::array({0.1, 0.2})},
        {"textColor", Value::array({1.5, 0, 0})},
        {"textColor", Value::array({std::nan(""), 0, 0})},
        {"textColor", Value("red")},
    };
    for (const auto& [key, value] : refused) {
        EXPECT_FALSE(field.setProperty(key, value)) << key << " " << value.description();
    }
    EXPECT_EQ(field.font(), Font::boldSystem(18));
    EXPECT_EQ(field.alignment(), TextAlignment::center);
    EXPECT_EQ(field.textColor(), Color::white(0.4));
}

}  // namespace
