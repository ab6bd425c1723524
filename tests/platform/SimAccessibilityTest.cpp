#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXElement.h"
#include "platform/access/AccessibilityTrust.h"
#include "platform/sim/SimInterfaceFixture.h"
#include "platform/ui/WindowList.h"
#include "tests/support/EditorDesktop.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using platform::AXAttributeValue;
using platform::AXElement;
using platform::AXError;
using platform::AXMessage;
using platform::sim::SimAnswer;

class SimAccessibilityTest : public ::testing::Test, protected EditorDesktop {
protected:
    AXElement hitTest(double x, double y, const AXElement& from = AXElement::systemWide()) {
        auto hit = from.elementAtPosition(static_cast<float>(x), static_cast<float>(y));
        return hit.ok() ? hit.value() : AXElement();
    }
};

TEST_F(SimAccessibilityTest, HitTestFindsTheDeepestElementOfTheTopMostWindowAtThePoint) {
    struct Case {
        double x, y;
        const char* expected;
    };
    const Case cases[] = {
        {115, 110, "close"},                          // title-strip button
        {120, 135, "bold"},                           // inside a toolbar
        {300, 300, "text"},                           // text area inside a scroll area
        {605, 160, "thumb"},                          // value indicator on top of its scroll bar
        {610, 300, "scrollBar"}, {670, 115, "wrap"},  // the floating window lies in front of the document
        {690, 300, "inspector"}, {90, 300, "image"},  // the other application's window, behind both
        {80, 10, "fileMenu"},                         // the menu bar lies above every window
    };
    for (const Case& c : cases) EXPECT_EQ(hitTest(c.x, c.y), (*this)[c.expected].handle()) << c.expected;

    // Asked of one application, the hit test looks only at its windows.
    EXPECT_EQ(hitTest(300, 300, AXElement::application(kViewer)), (*this)["image"].handle());
    // Nothing at all lies beyond the screen.
    EXPECT_EQ(AXElement::systemWide().elementAtPosition(5000, 5000).error(), AXError::NoValue);
}

TEST_F(SimAccessibilityTest, TypedValuesFollowTheTree) {
    const AXElement bold = (*this)["bold"].handle();
    EXPECT_EQ(*bold.attributeValue("AXRole")->asString(), "AXButton");
    EXPECT_EQ(bold.attributeValue("AXEnabled")->boolValue(), true);
    EXPECT_EQ(*bold.attributeValue("AXFrame")->asRect(), platform::Rect(110, 126, 24, 22));
    EXPECT_EQ(*bold.attributeValue("AXParent")->asElement(), (*this)["toolbar"].handle());
    EXPECT_EQ(*bold.attributeValue("AXWindow")->asElement(), (*this)["document"].handle());
    EXPECT_EQ(*(*this)["thumb"].handle().attributeValue("AXValue")->doubleValue(), 0.25);
    EXPECT_EQ(*(*this)["document"].handle().attributeValue("AXCloseButton")->asElement(), (*this)["close"].handle());
    EXPECT_EQ(bold.pid().value(), kEditor);

    const AXElement document = (*this)["document"].handle();
    EXPECT_EQ(document.attributeValueCount("AXChildren").value(), 8u);
    auto range = document.attributeValues("AXChildren", 1, 2);
    ASSERT_TRUE(range.ok());
    EXPECT_EQ(range.value(), (AXAttributeValue::Array{(*this)["minimize"].handle(), (*this)["zoom"].handle()}));
    EXPECT_TRUE(document.attributeValues("AXChildren", 8, 1)->empty());

    const AXElement app = AXElement::application(kEditor);
    EXPECT_EQ(*app.attributeValue("AXMenuBar")->asElement(), (*this)["menuBar"].handle());
    EXPECT_EQ(*app.attributeValue("AXMainWindow")->asElement(), document);
    EXPECT_EQ(document.attributeValue("AXMain")->boolValue(), true);
    EXPECT_EQ((*this)["inspector"].handle().attributeValue("AXMain")->boolValue(), false);
}

TEST_F(SimAccessibilityTest, AnElementAnswersWhatItDoesNotListAndTheReadIsRecorded) {
    platform::sim::SimElement& bold = (*this)["bold"];
    bold.setAttributeNames({"AXRole"});
    EXPECT_EQ(bold.handle().attributeNames().value(), std::vector<std::string>{"AXRole"});
    EXPECT_EQ(*bold.handle().attributeValue("AXTitle")->asString(), "Bold");

    EXPECT_EQ(accessibility.unlistedReads(), std::vector<std::string>{"AXButton AXTitle"});
    EXPECT_EQ(accessibility.callCount(bold, "AXTitle"), 1u);
    EXPECT_EQ(accessibility.callCount(bold, AXMessage::Kind::attributeNames), 1u);
    EXPECT_EQ(accessibility.callCount(kEditor), 2u);
}

TEST_F(SimAccessibilityTest, ALongRunKeepsTheNewestCallsAndCountsEveryOne) {
    using Accessibility = platform::sim::SimAccessibility;
    const AXElement bold = (*this)["bold"].handle();
    const AXElement image = (*this)["image"].handle();
    const size_t reads = Accessibility::kCallsKept + 10;
    for (size_t i = 0; i < reads; ++i) ASSERT_TRUE(bold.attributeValue("AXTitle").ok());
    ASSERT_TRUE(image.attributeValue("AXRole").ok());

    EXPECT_EQ(accessibility.callCount((*this)["bold"], "AXTitle"), reads);
    EXPECT_EQ(accessibility.callCount((*this)["bold"], AXMessage::Kind::attributeValue), reads);
    EXPECT_EQ(accessibility.callCount(kEditor), reads);
    EXPECT_EQ(accessibility.callCount(kViewer), 1u);
    const std::vector<Accessibility::Call> calls = accessibility.calls();
    ASSERT_EQ(calls.size(), Accessibility::kCallsKept);
    EXPECT_EQ(calls.back().element, (*this)["image"].id()) << "the newest call is kept";
    EXPECT_EQ(calls.front().element, (*this)["bold"].id());
    accessibility.clearCalls();
    EXPECT_EQ(accessibility.callCount(kEditor), 0u);
    EXPECT_TRUE(accessibility.calls().empty());
}

struct FailureCase {
    const char* what;
    void (*arrange)(EditorDesktop&);
    AXError expected;
};
const FailureCase kFailureCases[] = {
    {"untrusted", [](EditorDesktop& w) { w.session.setAccessibilityTrusted(false); }, AXError::APIDisabled},
    {"application quit", [](EditorDesktop& w) { w.session.workspace().terminate(EditorDesktop::kEditor); },
     AXError::InvalidUIElement},
    {"element gone", [](EditorDesktop& w) { w["toolbar"].remove(); }, AXError::InvalidUIElement},
    {"application refuses", [](EditorDesktop& w) { w.editor().setAnswer(SimAnswer::failing(AXError::Failure)); },
     AXError::Failure},
};

class SimAccessibilityFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SimAccessibilityFailure, CarriesTheInterfacesCode) {
    EditorDesktop world;
    GetParam().arrange(world);
    EXPECT_EQ(world["bold"].handle().attributeValue("AXRole").error(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(, SimAccessibilityFailure, ::testing::ValuesIn(kFailureCases),
                         rowsNamedBy(&FailureCase::what));

TEST_F(SimAccessibilityTest, AQuitApplicationsElementsAreInvalidAndHaveNoProcess) {
    const AXElement bold = (*this)["bold"].handle();
    session.workspace().terminate(kEditor);
    EXPECT_EQ(bold.attributeValue("AXRole").error(), AXError::InvalidUIElement);
    EXPECT_EQ(bold.pid().error(), AXError::InvalidUIElement);
    EXPECT_EQ(hitTest(115, 110), (*this)["image"].handle()) << "its windows are gone";
}

// The window server's list needs no accessibility answer: it still names the owner of a window
// whose application refuses or hangs, and forgets the windows of an application that quit.
TEST_F(SimAccessibilityTest, TheWindowListNamesTheOwnerOfTheFrontmostWindowAtAPoint) {
    editor().setAnswer(SimAnswer::hanging());
    EXPECT_EQ(platform::WindowList::ownerOfWindowAt({670, 115}), kEditor);  // floating inspector
    EXPECT_EQ(platform::WindowList::ownerOfWindowAt({300, 300}), kEditor);
    EXPECT_EQ(platform::WindowList::ownerOfWindowAt({90, 300}), kViewer);
    EXPECT_EQ(platform::WindowList::ownerOfWindowAt({5000, 5000}), 0);
    EXPECT_EQ(platform::WindowList::current().front(),
              (platform::OnScreenWindow{kEditor, platform::Rect(650, 80, 200, 300)}));
    session.workspace().terminate(kEditor);
    EXPECT_EQ(platform::WindowList::ownerOfWindowAt({300, 300}), kViewer);
}

TEST_F(SimAccessibilityTest, UnsupportedAttributesAndActionsAreRefused) {
    const AXElement bold = (*this)["bold"].handle();
    EXPECT_EQ(bold.attributeValue("AXNoSuchThing").error(), AXError::AttributeUnsupported);
    EXPECT_EQ(bold.attributeValueCount("AXTitle").error(), AXError::IllegalArgument);
    EXPECT_EQ(bold.performAction("AXShowMenu"), AXError::ActionUnsupported);
    EXPECT_EQ(bold.performAction("AXPress"), AXError::Success);
    EXPECT_EQ((*this)["bold"].performedActions(), std::vector<std::string>{"AXPress"});
    EXPECT_EQ(bold.actionNames().value(), std::vector<std::string>{"AXPress"});
}

TEST_F(SimAccessibilityTest, AnApplicationAnswersAfterItsAnswerTimeOrNotAtAllWithinTheTimeOut) {
    struct Case {
        SimAnswer answer;
        double timeout;
        AXError expected;
        double elapsed;
    };
    const Case cases[] = {
        {SimAnswer::after(0.05), 0.1, AXError::Success, 0.05},
        {SimAnswer::after(0.1), 0.1, AXError::Success, 0.1},
        {SimAnswer::after(0.15), 0.1, AXError::CannotComplete, 0.1},
        {SimAnswer::hanging(), 0.25, AXError::CannotComplete, 0.25},
        {{0.02, AXError::Failure}, 0.1, AXError::Failure, 0.02},
    };
    const AXElement bold = (*this)["bold"].handle();
    for (const Case& c : cases) {
        editor().setAnswer(c.answer);
        const platform::TimePoint start = now();
        auto role = bold.withMessagingTimeout(c.timeout).attributeValue("AXRole");
        EXPECT_EQ(role.ok() ? AXError::Success : role.error(), c.expected) << c.answer.answerTime;
        EXPECT_NEAR(now() - start, c.elapsed, 1e-9) << c.answer.answerTime;
    }
}

TEST_F(SimAccessibilityTest, TheHitTestCanAnswerAtItsOwnSpeed) {
    editor().setAnswer(SimAnswer::hanging());
    editor().setHitTestAnswer(SimAnswer::after(0));
    const AXElement bold = hitTest(120, 135);
    EXPECT_EQ(bold, (*this)["bold"].handle());
    EXPECT_EQ(bold.withMessagingTimeout(0.1).attributeNames().error(), AXError::CannotComplete);
}

TEST_F(SimAccessibilityTest, TheSystemWideDefaultTimeOutAppliesToHandlesWithoutTheirOwn) {
    editor().setAnswer(SimAnswer::hanging());
    AXElement systemWide = AXElement::systemWide();
    ASSERT_EQ(systemWide.setMessagingTimeout(0.5), AXError::Success);
    const platform::TimePoint start = now();
    EXPECT_EQ((*this)["bold"].handle().attributeValue("AXRole").error(), AXError::CannotComplete);
    EXPECT_NEAR(now() - start, 0.5, 1e-9);
    systemWide.setMessagingTimeout(0);
    EXPECT_EQ(AXElement::defaultMessagingTimeout(), AXElement::kBuiltInMessagingTimeout);
}

TEST_F(SimAccessibilityTest, TheTrustPromptIsRecordedOnlyWhenTrustIsMissingAndNeverWaits) {
    EXPECT_TRUE(platform::AccessibilityTrust::isProcessTrustedWithPrompt(true));
    EXPECT_EQ(accessibility.trustPromptCount(), 0u);
    session.setAccessibilityTrusted(false);
    const platform::TimePoint start = now();
    EXPECT_FALSE(platform::AccessibilityTrust::isProcessTrustedWithPrompt(true));
    EXPECT_FALSE(platform::AccessibilityTrust::isProcessTrusted());
    EXPECT_EQ(accessibility.trustPromptCount(), 1u);
    EXPECT_EQ(now(), start);
}

TEST_F(SimAccessibilityTest, ParentChainsMayBeDeepOrCyclic) {
    platform::sim::SimElement& a = editor().makeElement("AXGroup");
    platform::sim::SimElement& b = editor().makeElement("AXGroup");
    a.setParent(&b);
    b.setParent(&a);
    EXPECT_EQ(*a.handle().attributeValue("AXParent")->asElement(), b.handle());
    EXPECT_EQ(*b.handle().attributeValue("AXParent")->asElement(), a.handle());

    platform::sim::SimElement* deepest = &(*this)["text"];
    for (int level = 0; level < 40; ++level) deepest = &deepest->addChild("AXGroup");
    AXElement walk = deepest->handle();
    int levels = 0;
    for (auto parent = walk.attributeValue("AXParent"); parent.ok(); parent = walk.attributeValue("AXParent")) {
        walk = *parent->asElement();
        ++levels;
    }
    EXPECT_EQ(levels, 39 + 4) << "the other groups, text area, scroll area, window, application";
}

// A fault names the place it lies in (the application, the window, the innermost element) and
// the key, never a message of the JSON library.
TEST(SimInterfaceFixture, RejectsMalformedFixturesSayingWhereAndWhat) {
    platform::sim::Session session;
    const std::string letter = R"("title": "Letter", "frame": [0, 0, 100, 100])";
    const auto editorWith = [&](const std::string& window) {
        return R"({"applications": [{"name": "Editor", "windows": [{)" + letter + ", " + window + "}]}]}";
    };
    const auto buttonWith = [&](const std::string& keys) {
        return editorWith(R"("children": [{"role": "AXGroup", "children": [{"role": "AXButton", "title": "OK", )" +
                          keys + "}]}]");
    };
    const std::string okButton = R"(application "Editor", window "Letter", …, AXButton "OK": )";
    const struct {
        std::string fixture;
        std::string message;  // after "interface fixture: "
    } cases[] = {
        {R"({"applications": [{"name": "Editor", "windows": [{"title": "Letter"}]}]})",
         R"(application "Editor", window "Letter": a window needs a "frame" [x, y, width, height])"},
        {R"({"applications": [{"windows": [{"frame": [0, 0, 10]}]}]})",
         "application 1, window 1: a frame is [x, y, width, height], not a list of 3"},
        {R"({"applications": [{"windows": [3]}]})", "application 1, window 1: a window must be an object"},
        {R"({"applications": [{"menuBar": {"children": [{"title": "no role"}]}}]})",
         R"(application 1, menu bar, child "no role": a child needs a "role")"},
        {editorWith(R"("children": [7])"),
         R"(application "Editor", window "Letter", child 1: an element must be an object)"},
        {R"({"applications": [{"attributes": {"AXMainWindow": {"ref": "missing"}}}]})",
         R"(application 1: no element with id "missing")"},
        {R"({"applications": [{"answerTime": "soon"}]})",
         R"(application 1: answerTime must be seconds, 0 to 3600, or "hang")"},
        {R"({"applications": [{"error": "NoSuchError"}]})", R"(application 1: unknown error "NoSuchError")"},
        {R"([1, 2])", "the fixture must be an object"},
        // Values of the wrong type, each where it lies.
        {R"({"applications": [{"name": 7}]})", "application 1: name must be a string, not 7"},
        {R"({"applications": [{"name": "Editor", "bundleIdentifier": 3}]})",
         R"(application "Editor": bundleIdentifier must be a string, not 3)"},
        {R"({"applications": [{"name": "Editor", "active": "yes"}]})",
         R"(application "Editor": active must be true or false, not "yes")"},
        {R"({"applications": [{"name": "Editor", "windows": [{"title": 5, "frame": [0, 0, 10, 10]}]}]})",
         R"(application "Editor", window 1: title must be a string, not 5)"},
        {editorWith(R"("subrole": null)"),
         R"(application "Editor", window "Letter": subrole must be a string, not null)"},
        {editorWith(R"("main": 1)"), R"(application "Editor", window "Letter": main must be true or false, not 1)"},
        {editorWith(R"("children": [{"role": 4}])"),
         R"(application "Editor", window "Letter", child 1: role must be a string, not 4)"},
        {buttonWith(R"("enabled": "yes")"), okButton + R"(enabled must be true or false, not "yes")"},
        {buttonWith(R"("selected": [])"), okButton + R"(selected must be true or false, not an empty list)"},
        {buttonWith(R"("actions": ["AXPress", 1])"),
         okButton + R"(actions must be a list of strings, not a list of 2)"},
        {buttonWith(R"("attributeNames": "AXTitle")"),
         okButton + R"(attributeNames must be a list of strings, not "AXTitle")"},
        {buttonWith(R"("id": 3)"), okButton + R"(id must be a string, not 3)"},
        {buttonWith(R"("parent": 5)"), okButton + R"(an element is named by its id, a string, not 5)"},
        {buttonWith(R"("value": {"ref": true})"), okButton + R"(an element is named by its id, a string, not true)"},
        {buttonWith(R"("frame": "wide")"), okButton + R"(a frame is [x, y, width, height], not "wide")"},
        // A long name is shown in part.
        {R"({"applications": [{"name": ")" + std::string(5000, 'E') + R"(", "pid": -1}]})",
         R"(application ")" + std::string(40, 'E') + R"(…": pid must be a whole number 0-4194304)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture.substr(0, 200));
        try {
            platform::sim::SimInterfaceFixture::load(session.accessibility(), nlohmann::json::parse(c.fixture));
            ADD_FAILURE() << "loaded";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "interface fixture: " + c.message);
        }
    }
}

}  // namespace
