#include "tests/VXKit/interface/SmallViewsWorld.h"
#include "tests/support/RowName.h"

#include "VXKit/interface/VXDraggableImageView.h"
#include "VXKit/interface/VXLinkView.h"
#include "VXKit/interface/VXTextFieldButton.h"
#include "VXKit/interface/VXWhiteBox.h"
#include "VXKit/services/VXImageUtils.h"

#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;

namespace {

struct NamedLinks : VXLinks {
    std::string binaryIdentifier() const override { return "qmro"; }
    std::string identifier() const override { return "stillpress"; }
};

std::vector<std::string> openedURLs(SmallViewsWorld& w) {
    std::vector<std::string> urls;
    for (const auto& opened : w.world.session.workspace().openedURLs()) urls.push_back(opened.url);
    return urls;
}

// What a link view opens, as a row: "(the named link)" stands for the address of its links object's
// link of that name.
struct LinkCase {
    const char* what;
    bool withLinks;
    const char* name;
    const char* url;
    const char* text;
    std::vector<std::string> opened;
};
constexpr const char* kNamedLink = "(the named link)";
const LinkCase kLinkCases[] = {
    {"named link", true, "tutorial", "https://example.com/set", "https://example.com/text", {kNamedLink}},
    {"links without a name",
     true,
     "",
     "https://example.com/set",
     "https://example.com/text",
     {"https://example.com/set"}},
    {"the address set", false, "tutorial", "https://example.com/set", "", {"https://example.com/set"}},
    {"the text", false, "", nullptr, "https://example.com/text", {"https://example.com/text"}},
    {"text that is no address", false, "", nullptr, "Visit us", {}},
    {"the address set, in capitals", false, "", "HTTPS://EXAMPLE.COM/set", "", {"HTTPS://EXAMPLE.COM/set"}},
    {"a plain web address in the text", false, "", nullptr, "http://example.com/", {"http://example.com/"}},
    {"a file address set", false, "", "file:///Applications/Calculator.app", "", {}},
    {"a program's own scheme in the text", false, "", nullptr, "x-helper://run?script=1", {}},
    {"a mail address in the text", false, "", nullptr, "mailto:someone@example.com", {}},
};

class VXLinkViewClick : public ::testing::TestWithParam<LinkCase> {};

// Web addresses only: a click on a link view never opens a file or hands an address to another
// program.
TEST_P(VXLinkViewClick, AClickOpensTheNamedLinkElseItsAddressElseItsTextAndHidesTheWindow) {
    const LinkCase& c = GetParam();
    auto links = std::make_shared<NamedLinks>();
    std::vector<std::string> opened = c.opened;
    for (std::string& url : opened)
        if (url == kNamedLink) url = links->makeLink("tutorial")->string();
    SmallViewsWorld w;
    auto link = w.place(std::make_shared<VXLinkView>(Rect(10, 10, 200, 20)));
    if (c.withLinks) link->setLinksObject(links);
    link->setLinkName(c.name);
    if (c.url) link->setLinkURL(platform::URL::make(c.url));
    link->setStringValue(c.text);
    w.moveTo({20, 20});
    w.world.press();
    w.world.release();
    EXPECT_EQ(openedURLs(w), opened);
    EXPECT_FALSE(w.window.isVisible());
}
INSTANTIATE_TEST_SUITE_P(, VXLinkViewClick, ::testing::ValuesIn(kLinkCases), rowsNamedBy(&LinkCase::what));

// A text-field button at (10, 10, 120, 20) whose action goes to a target by name.
struct VXTextFieldButtonTest : ::testing::Test {
    struct Target : platform::Object {
        Action actionNamed(std::string_view selector) override {
            if (selector == "openThing:") return [this](Object* sender) { senders.push_back(sender); };
            return {};
        }
        std::vector<Object*> senders;
    };
    VXTextFieldButtonTest() {
        button->setStringValue("Open the thing");
        button->setTextColor(Color{0, 0, 1, 1});
        button->setTarget(target);
        button->setAction(std::string("openThing:"));
        w.place(button);
    }
    SmallViewsWorld w;
    std::shared_ptr<Target> target = std::make_shared<Target>();
    std::shared_ptr<VXTextFieldButton> button = std::make_shared<VXTextFieldButton>(Rect(10, 10, 120, 20));
};

TEST_F(VXTextFieldButtonTest, ShowsTheTextColourUnderThePointerAndALighterOneElsewhere) {
    const Color rest = Color{0, 0, 1, 1}.highlightWithLevel(0.15);
    EXPECT_EQ(button->textColor(), rest);
    w.moveTo({20, 20});
    EXPECT_EQ(button->textColor(), (Color{0, 0, 1, 1}));
    w.world.press();
    EXPECT_EQ(button->textColor(), rest) << "a press shows the rest colour";
    EXPECT_FALSE(button->hasSelectedText()) << "and selects nothing";
    w.moveTo({250, 150});
    w.moveTo({20, 20});
    w.world.release();
    EXPECT_EQ(target->senders, std::vector<platform::Object*>{nullptr}) << "sent once, with no argument";
}

TEST_F(VXTextFieldButtonTest, AReleaseOutsideStillSendsTheAction) {
    button->setSelectable(true);
    w.moveTo({20, 20});
    w.world.press();
    w.moveTo({250, 150});
    EXPECT_EQ(button->textColor(), (Color{0, 0, 1, 1}.highlightWithLevel(0.15)));
    w.world.release();
    EXPECT_EQ(target->senders.size(), 1u);
    EXPECT_FALSE(button->hasSelectedText());
}

// The button does not keep its target alive; a press after the target went sends nothing.
TEST_F(VXTextFieldButtonTest, ATargetThatHasGoneTakesNothing) {
    std::weak_ptr<Target> gone = target;
    target.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(button->target(), nullptr);
    w.moveTo({20, 20});
    w.world.press();
    w.world.release();
    EXPECT_TRUE(button->isMouseIn()) << "the button still answers the pointer";
}

TEST(VXDraggableImageView, APressOnItDragsAWindowMovableByItsBackgroundWhereAPlainImageViewDoesNot) {
    SmallViewsWorld w;
    w.window.setMovableByWindowBackground(true);
    auto plain = w.place(std::make_shared<platform::ImageView>(Rect(10, 10, 40, 40)));
    auto draggable = w.place(std::make_shared<VXDraggableImageView>(Rect(100, 10, 40, 40)));
    draggable->setImage(SmallViewsWorld::square(Color{0, 0.5, 0, 1}));
    const auto dragFrom = [&](Point inWindow) {
        w.moveTo(inWindow);
        w.world.press();
        w.world.moveTo({w.window.frame().minX() + inWindow.x + 30, w.window.frame().minY() + inWindow.y + 20});
        w.world.release();
    };
    dragFrom({30, 30});
    EXPECT_EQ(w.window.frame().origin, (Point{100, 100}));
    dragFrom({120, 30});
    EXPECT_EQ(w.window.frame().origin, (Point{130, 120}));
}

TEST(VXWhiteBox, DrawsAPaleGradientInsideAFaintEdgeWithRoundCorners) {
    SmallViewsWorld w;
    w.window.setBackgroundColor(Color::black());
    w.place(std::make_shared<VXWhiteBox>(Rect(10, 10, 200, 100)));
    EXPECT_NEAR(w.colorAt({110, 12}).red, 0.95, 0.01) << "near the bottom";
    EXPECT_NEAR(w.colorAt({110, 107}).red, 1.0, 0.015) << "near the top";
    EXPECT_NEAR(w.colorAt({110, 10}).red, 0.95 * 0.9, 0.02) << "the edge line";
    EXPECT_LT(w.colorAt({11, 11}).red, 0.2) << "the corner is round";
}

TEST(VXImageUtils, FlatteningGivesFreshBitmapsAtOneAndTwiceTheSize) {
    const platform::Image square = SmallViewsWorld::square(Color{1, 0, 0, 1}, 16);
    const std::optional<platform::Image> both = VXImageUtils::flattenWith2xRepresentation(square);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->size(), (platform::Size{16, 16}));
    ASSERT_EQ(both->representations().size(), 2u);
    EXPECT_EQ(both->representations()[0].pixelsWide(), 16);
    EXPECT_EQ(both->representations()[1].pixelsWide(), 32);
    EXPECT_EQ(both->representations()[1].size(), (platform::Size{16, 16}));
    EXPECT_NEAR(both->representations()[1].pixels()->colorAt(16, 16).red, 1, 0.01);

    const std::optional<platform::Bitmap> pixels = VXImageUtils::ciImage(square);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 16);
    EXPECT_FALSE(VXImageUtils::ciImage(platform::Image(platform::Size{16, 16})));
    EXPECT_FALSE(VXImageUtils::flattenWithSize(square, {0, 0})) << "no pixel to draw into";
}

}  // namespace
