#include "VXKit/foundation/VXUIElement.h"

#include "tests/VXKit/KitAccessTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::AXMessage;
using platform::sim::SimAnswer;
using platform::sim::SimElement;

class VXUIElementTest : public KitAccessTest {
protected:
    VXUIElement::Ptr wrap(const char* id) { return VXUIElement::make((*this)[id].handle()); }
    bool is(const VXUIElement::Ptr& element, const char* id) {
        return element && element->elementRef() == (*this)[id].handle();
    }
    // A chain of groups below the text area, the deepest returned.
    SimElement& groupsBelowText(int levels) {
        SimElement* deepest = &(*this)["text"];
        for (int i = 0; i < levels; ++i) deepest = &deepest->addChild("AXGroup");
        return *deepest;
    }
};

TEST_F(VXUIElementTest, ANullElementGivesNoWrapper) { EXPECT_EQ(VXUIElement::make(platform::AXElement()), nullptr); }

TEST_F(VXUIElementTest, RoleAndNamesAreReadOnceWhenMade) {
    VXUIElement::Ptr bold = wrap("bold");
    EXPECT_EQ(bold->role(), "AXButton");
    EXPECT_TRUE(bold->attributeNames().count("AXTitle"));
    bold->role();
    bold->attributeNames();
    EXPECT_EQ(accessibility.callCount((*this)["bold"], AXMessage::Kind::attributeNames), 1u);
    EXPECT_EQ(accessibility.callCount((*this)["bold"], "AXRole"), 1u);
}

TEST_F(VXUIElementTest, GatedReadsNeverAskForWhatTheElementDoesNotList) {
    (*this)["bold"].setAttributeNames({"AXParent", "AXPosition"});
    VXUIElement::Ptr bold = wrap("bold");
    EXPECT_EQ(bold->role(), std::nullopt);
    EXPECT_EQ(bold->title(), std::nullopt) << "answered by the application, but not listed";
    EXPECT_FALSE(bold->enabled());
    EXPECT_EQ(bold->windowElement(), nullptr);
    EXPECT_EQ(bold->origin(), (platform::Point{110, 126})) << "position is read ungated";
    EXPECT_EQ(accessibility.callCount((*this)["bold"], "AXTitle"), 0u);
    EXPECT_EQ(accessibility.callCount((*this)["bold"], "AXRole"), 0u);

    // A whole round of reads over every kind of element touches only listed names (the
    // position and size reads, ungated by design, aside).
    for (const char* id : {"close", "text", "thumb", "open", "fileMenu", "wrap", "inspector"}) {
        VXUIElement::Ptr e = wrap(id);
        e->title(), e->subRole(), e->enabled(), e->selected(), e->main(), e->hasChildren();
        e->selectedText(), e->numberOfCharacters(), e->menuCmdCharacter(), e->menuCmdModifiers();
        e->windowElement(), e->closeButtonElement(), e->menuBarDirect(), e->ownAndParentRoles();
        e->numberAttributeWithName("AXValue");
    }
    EXPECT_EQ(accessibility.unlistedReads(), std::vector<std::string>{});
}

TEST_F(VXUIElementTest, TypedReads) {
    EXPECT_EQ(wrap("bold")->title(), "Bold");
    EXPECT_TRUE(wrap("bold")->enabled());
    EXPECT_FALSE(wrap("open")->enabled());
    EXPECT_TRUE(wrap("fileMenu")->selected());
    EXPECT_TRUE(wrap("fileMenu")->hasChildren());
    EXPECT_FALSE(wrap("bold")->hasChildren());
    EXPECT_EQ(wrap("close")->subRole(), "AXCloseButton");
    EXPECT_EQ(wrap("thumb")->numberAttributeWithName("AXValue"), 0.25);
    EXPECT_EQ(wrap("wrap")->boolAttributeWithName("AXValue"), true);
    EXPECT_EQ(wrap("text")->stringAttributeWithName("AXValue"), "Hello");
    EXPECT_EQ(wrap("text")->selectedText(), "ell");
    EXPECT_EQ(wrap("text")->numberOfCharacters(), 5);
    EXPECT_EQ(wrap("open")->menuCmdCharacter(), "O");
    EXPECT_EQ(wrap("open")->menuCmdModifiers(), 0);
    EXPECT_EQ(wrap("bold")->frame(), platform::Rect(110, 126, 24, 22));
    EXPECT_EQ(wrap("bold")->stringAttributeWithName("AXEnabled"), std::nullopt) << "not a string";
    EXPECT_EQ(wrap("document")->arrayAttributeWithName("AXChildren")->size(), 8u);
    EXPECT_EQ(wrap("bold")->pid(), kEditor);
    EXPECT_EQ(wrap("bold")->actionNames(), std::vector<std::string>{"AXPress"});
    wrap("bold")->performAction("AXPress");
    EXPECT_EQ((*this)["bold"].performedActions(), std::vector<std::string>{"AXPress"});

    SimElement& blank = editor().makeElement("AXGroup");
    blank.setAttributeNames({});
    EXPECT_EQ(VXUIElement::make(blank.handle())->origin(), platform::Point{});
    EXPECT_EQ(VXUIElement::make(blank.handle())->size(), platform::Size{});
}

TEST_F(VXUIElementTest, WindowApplicationMenuBarAndButtons) {
    VXUIElement::Ptr bold = wrap("bold");
    VXUIElement::Ptr window = bold->windowElement();
    EXPECT_TRUE(is(window, "document"));
    EXPECT_EQ(window->title(), "Untitled");
    EXPECT_TRUE(window->main());
    EXPECT_FALSE(wrap("inspector")->main());
    EXPECT_EQ(wrap("inspector")->subRole(), "AXFloatingWindow");
    EXPECT_TRUE(is(window->closeButtonElement(), "close"));
    EXPECT_TRUE(is(window->minimizeButtonElement(), "minimize"));
    EXPECT_TRUE(is(window->zoomButtonElement(), "zoom"));
    EXPECT_EQ(window->toolbarButtonElement(), nullptr);

    VXUIElement::Ptr app = bold->appElement();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->role(), "AXApplication");
    EXPECT_EQ(app->elementRef(), platform::AXElement::application(kEditor));
    EXPECT_TRUE(is(app->menuBarDirect(), "menuBar"));
    EXPECT_TRUE(is(bold->menuBar(), "menuBar"));
    EXPECT_TRUE(is(bold->topLevelMenuWithIndex(1), "fileMenu"));
    EXPECT_EQ(bold->topLevelMenuWithIndex(2), nullptr);
    EXPECT_TRUE(is(bold->parentElement(), "toolbar"));
    EXPECT_TRUE(is(bold->findParentWithRole("AXWindow"), "document"));
    EXPECT_TRUE(is(bold->findParentWithRoles({"AXButton", "AXToolbar"}), "bold")) << "itself first";
    EXPECT_EQ(bold->ownAndParentRoles(),
              (std::vector<std::string>{"AXButton", "AXToolbar", "AXWindow", "AXApplication"}));
}

TEST_F(VXUIElementTest, ChildAtIndexFetchesOneEntry) {
    VXUIElement::Ptr window = wrap("document");
    EXPECT_TRUE(is(window->childAtIndex(1), "minimize"));
    EXPECT_EQ(window->childAtIndex(8), nullptr);
    EXPECT_EQ(window->children().size(), 8u);
    for (const auto& call : accessibility.calls())
        EXPECT_TRUE(call.message.kind != AXMessage::Kind::attributeValues || call.message.maxValues == 1);
    EXPECT_EQ(accessibility.callCount((*this)["document"], AXMessage::Kind::attributeValues), 2u);
}

TEST_F(VXUIElementTest, ParentsAreBoundedAndCachedAllTheWayUp) {
    VXUIElement::Ptr deep = VXUIElement::make(groupsBelowText(40).handle());
    std::vector<VXUIElement::Ptr> parents = deep->parents();
    ASSERT_EQ(parents.size(), 32u);
    const size_t callsAfterWalk = accessibility.calls().size();
    EXPECT_EQ(parents.front()->parents().size(), 31u);
    EXPECT_EQ(parents[5]->parents().size(), 26u);
    EXPECT_EQ(deep->parents().size(), 32u);
    EXPECT_EQ(accessibility.calls().size(), callsAfterWalk) << "every ancestor knew its own ancestors";
}

TEST_F(VXUIElementTest, ACyclicParentChainEndsWhereItComesBack) {
    SimElement& a = editor().makeElement("AXGroup");
    SimElement& b = editor().makeElement("AXList");
    a.setParent(&b);
    b.setParent(&a);
    EXPECT_EQ(VXUIElement::make(a.handle())->ownAndParentRoles(), (std::vector<std::string>{"AXGroup", "AXList"}));
}

TEST_F(VXUIElementTest, AnElementOfAQuitApplicationHasNoProcess) {
    VXUIElement::Ptr bold = wrap("bold");
    session.workspace().terminate(kEditor);
    EXPECT_EQ(bold->pid(), -1);
    EXPECT_EQ(bold->title(), std::nullopt);
}

TEST_F(VXUIElementTest, DescendantWalkIsCappedAndStops) {
    groupsBelowText(12);
    struct Case {
        int depth;
        int deepestLevel;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{50, VXUIElement::kMaxDescendantDepth}}) {
        int deepest = 0;
        size_t visits = 0;
        wrap("scrollArea")
            ->enumerateDescendentsToDepth(
                c.depth, [&](const VXUIElement::Ptr&, int level, const std::vector<size_t>& path, bool&) {
                    EXPECT_EQ(path.size(), static_cast<size_t>(level));
                    deepest = std::max(deepest, level);
                    ++visits;
                });
        EXPECT_EQ(deepest, c.deepestLevel) << c.depth;
        EXPECT_EQ(visits, static_cast<size_t>(c.deepestLevel + 1)) << c.depth;
    }

    std::vector<std::vector<size_t>> paths;
    wrap("document")
        ->enumerateDescendentsToDepth(1,
                                      [&](const VXUIElement::Ptr&, int, const std::vector<size_t>& path, bool& stop) {
                                          paths.push_back(path);
                                          if (path == std::vector<size_t>{2}) stop = true;
                                      });
    EXPECT_EQ(paths, (std::vector<std::vector<size_t>>{{}, {0}, {1}, {2}}));
}

TEST_F(VXUIElementTest, TheHitTestWrapsTheElementUnderThePoint) {
    VXHitTestOutcome outcome;
    VXUIElement::Ptr bold = VXUIElement::elementAtLocation({120, 135}, 0.1, &outcome);
    EXPECT_TRUE(is(bold, "bold"));
    EXPECT_EQ(outcome.kind, VXHitTestOutcome::Kind::element);
    EXPECT_EQ(VXUIElement::lastError(), 0);

    session.setAccessibilityTrusted(false);
    EXPECT_EQ(VXUIElement::elementAtLocation({120, 135}, 0.1, &outcome), nullptr);
    EXPECT_EQ(VXUIElement::lastError(), platform::toCode(platform::AXError::APIDisabled));
}

// What the click engine reads of the element under the pointer before a click.
void readLikeASnapshot(const VXUIElement::Ptr& element) {
    element->role();
    if (VXUIElement::Ptr app = element->appElement()) app->menuBarDirect();
    if (VXUIElement::Ptr window = element->windowElement()) {
        window->title(), window->main(), window->subRole(), window->closeButtonElement();
    }
    element->pid(), element->ownAndParentRoles(), element->enabled(), element->selected();
    element->hasChildren(), element->frame(), element->genericAttributeWithName("AXValue");
}

TEST_F(VXUIElementTest, AnApplicationThatStallsAfterTheHitTestHoldsTheCallerOnlyOneCallTimeOut) {
    editor().setHitTestAnswer(SimAnswer::after(0));
    editor().setAnswer(SimAnswer::hanging());
    const platform::TimePoint start = now();
    VXUIElement::Ptr bold = VXUIElement::elementAtLocation({120, 135}, 0.1);
    ASSERT_TRUE(bold);
    readLikeASnapshot(bold);
    EXPECT_NEAR(now() - start, VXUIElementBudget::kDefaultPerCall, 1e-9);
    EXPECT_TRUE(bold->readTimedOut());
}

// An application that answers is read in full however deep its tree (a web page's element sits
// twenty levels down) and however many calls the walk takes; one that refuses a read at once,
// even with the code of a time-out, has not stopped answering.
TEST_F(VXUIElementTest, AnApplicationThatAnswersIsReadInFullHoweverDeepItsTree) {
    const struct {
        const char* name;
        SimAnswer answer;
        int depth;
    } cases[] = {
        {"answers in 4 ms, 20 levels deep", SimAnswer::after(0.004), 20},
        {"answers in 30 ms", SimAnswer::after(0.03), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimElement& deep = groupsBelowText(c.depth);
        editor().setAnswer(c.answer);
        VXUIElement::Ptr element = VXUIElement::make(deep.handle());
        readLikeASnapshot(element);
        EXPECT_FALSE(element->readTimedOut());
        EXPECT_EQ(element->ownAndParentRoles().back(), "AXApplication");
        editor().setAnswer({});
    }
    editor().setAnswer(SimAnswer::failing(platform::AXError::CannotComplete));
    VXUIElement::Ptr refused = wrap("bold");
    readLikeASnapshot(refused);
    EXPECT_FALSE(refused->readTimedOut());
    EXPECT_EQ(refused->title(), std::nullopt);
}

TEST_F(VXUIElementTest, AHitTestRefusedAtOnceIsARefusalNotASilence) {
    editor().setHitTestAnswer(SimAnswer::failing(platform::AXError::CannotComplete));
    VXHitTestOutcome outcome;
    EXPECT_EQ(VXUIElement::elementAtLocation({120, 135}, 0.1, &outcome), nullptr);
    EXPECT_EQ(outcome.kind, VXHitTestOutcome::Kind::error);
    EXPECT_FALSE(outcome.applicationIsBusy());
    EXPECT_EQ(VXUIElement::lastError(), platform::toCode(platform::AXError::CannotComplete));
}

}  // namespace
