#include "VXKit/services/VXCachedMenuItemFinder.h"
#include "VXKit/services/VXMenuAction.h"
#include "VXKit/services/VXMenuCommander.h"
#include "VXKit/services/VXMenuItemFinder.h"
#include "VXKit/services/VXMenuItemHelper.h"
#include "VXKit/services/VXMenuItemLocation.h"
#include "VXKit/services/VXRegexUtils.h"

#include "RecordedLog.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ProcessID;
using platform::sim::SimElement;

constexpr ProcessID kWriter = 500;
constexpr ProcessID kSketch = 600;

// Two applications whose menu bars hold "Copy" in different places: the writer's third item of
// its Edit menu (the menu bar's third child), the sketcher's first of its second.
class VXMenuAccessTest : public ::testing::Test, protected TestDesktop {
protected:
    VXMenuAccessTest() : TestDesktop({.interfaceFixture = "interface/menus.json"}) {}

    VXUIElement::Ptr wrap(const char* id) { return VXUIElement::make(element(id).handle()); }
    SimElement& element(const char* id) { return (*this)[id]; }
    bool is(const VXUIElement::Ptr& wrapped, const char* id) {
        return wrapped && wrapped->elementRef() == element(id).handle();
    }
    VXUIElement::Ptr writerBar() { return wrap("writerBar"); }

    // Accepts a menu item whose whole title matches the pattern, and counts what it was shown.
    VXMenuItemFinder::Validator titled(std::string pattern) {
        return [this, pattern](const VXUIElement::Ptr& e) {
            ++validations;
            return e->role() == "AXMenuItem" && *vx_isMatchedByRegex(e->title().value_or(""), "^(?:" + pattern + ")$");
        };
    }

    std::atomic<int> validations{0};
};

TEST_F(VXMenuAccessTest, FindsItemsByTitleWhereExpectedOrAnywhere) {
    struct Case {
        const char* what;
        uint64_t menu, levels, generalLevels;
        const char* title;
        const char* path;
    } cases[] = {
        {"third item of the Edit menu", 2, 1, 0, "Copy", "path-2-0-2"},
        {"in a submenu, two levels down", 2, 2, 0, "Find Next", "path-2-0-4-0-1"},
        {"expected in the wrong menu, found by the general search", 1, 1, 2, "Copy", "path-2-0-2"},
        {"general search only, from the menu bar", 0, 0, 2, "Find Next", "path-2-0-4-0-1"},
        {"general search too shallow for the submenu", 0, 0, 1, "Find Next", "NOTFOUND"},
        {"no such item", 2, 1, 2, "Print…", "NOTFOUND"},
        {"no search at all", 2, 0, 0, "Copy", "NOTFOUND"},
    };
    for (const Case& c : cases) {
        VXMenuItemFinder finder(c.menu, c.levels, c.generalLevels, titled(c.title));
        VXMenuItemLocation location = finder.findItemInMenuBar(writerBar());
        EXPECT_EQ(location.description(), c.path) << c.what;
        if (location.isValid()) EXPECT_EQ(location.resolveWithMenuBar(writerBar())->title(), c.title) << c.what;
        else EXPECT_EQ(location.resolveWithMenuBar(writerBar()), nullptr) << c.what;
    }
}

TEST_F(VXMenuAccessTest, TheNextSearchTriesTheLastPlaceFirst) {
    VXMenuItemFinder finder(2, 1, 0, titled("Copy"));
    EXPECT_EQ(finder.expectedDepth(), 2u);
    EXPECT_EQ(finder.findItemInMenuBar(writerBar()).description(), "path-2-0-2");
    EXPECT_EQ(finder.lastIndex(), 2u);

    validations = 0;
    EXPECT_EQ(finder.findItemInMenuBar(writerBar()).description(), "path-2-0-2");
    EXPECT_EQ(validations.load(), 1) << "only the item at the last index is looked at";

    // The general search finds, but never teaches, the place.
    VXMenuItemFinder general(0, 0, 1, titled("Paste"));
    EXPECT_EQ(general.generalSearchDepth(), 4u);
    EXPECT_EQ(general.findItemInMenuBar(writerBar()).description(), "path-2-0-3");
    EXPECT_EQ(general.lastIndex(), 0u);
}

TEST_F(VXMenuAccessTest, ALongSearchLogsItsCountEveryHundredElements) {
    vxkit::test::RecordedLog log;
    for (int i = 0; i < 120; ++i) element("editItems").addChild("AXMenuItem").setTitle("Item");
    VXMenuItemFinder finder(2, 1, 2, titled("Print…"));
    finder.setIdentifier("print");
    EXPECT_TRUE(finder.findItemInMenuBar(writerBar()).isNotFound());
    std::vector<std::string> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("[INFO] VXMenuItemFinder: (print) counted 100"), std::string::npos) << lines.front();
}

TEST_F(VXMenuAccessTest, LocationsKeepTenWalkedIndicesAndResolveStepByStep) {
    std::vector<size_t> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    VXMenuItemLocation walked(twelve, 12);
    EXPECT_EQ(walked.depth(), 10u);
    EXPECT_EQ(walked.description(), "path-1-2-3-4-5-6-7-8-9-10");
    EXPECT_EQ(VXMenuItemLocation(twelve, 12, 3, 4).description(), "path-3-1-2-3-4-5-6-7-8-9-10-4");
    EXPECT_EQ(VXMenuItemLocation(twelve, 12, 3, 4).depth(), 12u);

    EXPECT_TRUE(is(VXMenuItemLocation({}, 0).resolveWithMenuBar(writerBar()), "writerBar"));
    EXPECT_TRUE(is(VXMenuItemLocation({0, 2}, 2, 2).resolveWithMenuBar(writerBar()), "writerCopy"));
    EXPECT_EQ(VXMenuItemLocation({0, 9}, 2, 2).resolveWithMenuBar(writerBar()), nullptr) << "no such child";
    EXPECT_EQ(VXMenuItemLocation::notFound().resolveWithMenuBar(writerBar()), nullptr);
}

TEST_F(VXMenuAccessTest, MenuActionsPressTheItemInTheApplication) {
    EXPECT_EQ(VXMenuAction::make(wrap("editMenu")), nullptr) << "a menu-bar item is not a menu item";
    EXPECT_EQ(VXMenuAction::make(nullptr), nullptr);

    VXMenuCommander commander;
    commander.setElement(wrap("editMenu"), "edit");
    commander.setElement(wrap("writerCopy"), "copy");
    commander.setElement(wrap("close"), "close");
    EXPECT_EQ(commander.menuActionForCommand("edit"), nullptr);
    EXPECT_EQ(commander.description(), "[close:'Close' (0)][copy:'Copy' (1)]");

    commander.performCommand("copy");
    commander.performCommand("paste");  // none stored: nothing happens
    EXPECT_EQ(element("writerCopy").performedActions(), std::vector<std::string>{"AXPress"});
}

TEST_F(VXMenuAccessTest, ACachedFinderSearchesEachProcessOnceUntilItIsForgotten) {
    VXCachedMenuItemFinder copy(2, 1, 2, titled("Copy"));
    VXUIElement::Ptr sketchBar = wrap("sketchBar");
    copy.refreshCacheForMenuBar(writerBar(), kWriter);
    copy.refreshCacheForMenuBar(sketchBar, kSketch);
    EXPECT_EQ(copy.cachedLocation(kWriter)->description(), "path-2-0-2");
    EXPECT_EQ(copy.cachedLocation(kSketch)->description(), "path-1-0-0");
    EXPECT_TRUE(is(copy.cachedItemForMenuBar(writerBar(), kWriter), "writerCopy"));
    EXPECT_TRUE(is(copy.cachedItemForMenuBar(sketchBar, kSketch), "sketchCopy"));

    validations = 0;
    copy.refreshCacheForMenuBar(writerBar(), kWriter);
    copy.refreshCacheForMenuBar(writerBar(), -1);
    EXPECT_EQ(validations.load(), 0) << "cached: no new search";
    EXPECT_FALSE(copy.cachedLocation(-1));

    // A cached place that no longer holds the item answers nothing, and nothing searches.
    element("writerCopy").setTitle("Copy Style");
    EXPECT_EQ(copy.cachedItemForMenuBar(writerBar(), kWriter), nullptr);
    EXPECT_EQ(copy.cachedItemForMenuBar(writerBar(), 12345), nullptr);

    copy.forgetPidNum(kWriter);
    EXPECT_FALSE(copy.cachedLocation(kWriter));
    copy.refreshCacheForMenuBar(writerBar(), kWriter);
    EXPECT_TRUE(copy.cachedLocation(kWriter)->isNotFound());
    element("writerCopy").setTitle("Copy");
    copy.refreshCacheForMenuBar(writerBar(), kWriter);
    EXPECT_TRUE(copy.cachedLocation(kWriter)->isNotFound()) << "a miss is cached too";
    EXPECT_EQ(copy.description(), "{500 = NOTFOUND; 600 = path-1-0-0; }");
}

TEST_F(VXMenuAccessTest, AMissForWantOfTimeIsNotCached) {
    VXCachedMenuItemFinder copy(2, 1, 2, titled("Copy"));
    VXUIElement::Ptr bar = writerBar();
    session.accessibility().application(kWriter).setAnswer(platform::sim::SimAnswer::hanging());
    copy.refreshCacheForMenuBar(bar, kWriter);
    EXPECT_FALSE(copy.cachedLocation(kWriter)) << "the application did not answer: nothing is known";

    session.accessibility().application(kWriter).setAnswer({});
    copy.refreshCacheForMenuBar(writerBar(), kWriter);
    ASSERT_TRUE(copy.cachedLocation(kWriter));
    EXPECT_EQ(copy.cachedLocation(kWriter)->description(), "path-2-0-2");
}

TEST_F(VXMenuAccessTest, ASearchLooksAtABoundedNumberOfElements) {
    vxkit::test::RecordedLog log;
    platform::sim::SimElement& fonts =
        session.accessibility().application(kSketch).menuBar().addChild("AXMenuBarItem").setTitle("Fonts");
    platform::sim::SimElement& menu = fonts.addChild("AXMenu");
    for (uint64_t i = 0; i < VXMenuItemFinder::kMaxElementsVisited + 500; ++i)
        menu.addChild("AXMenuItem").setTitle("Font " + std::to_string(i));
    VXMenuItemFinder missing(0, 0, 2, titled("Nothing Like It"));
    EXPECT_TRUE(missing.findItemInMenuBar(wrap("sketchBar")).isNotFound());
    EXPECT_EQ(static_cast<uint64_t>(validations.load()), VXMenuItemFinder::kMaxElementsVisited);
}

class VXMenuItemHelperTest : public VXMenuAccessTest {
protected:
    VXMenuItemHelperTest() {
        helper.addFinder(copy);
        helper.addFinder(quit);
    }
    size_t menuBarReads(ProcessID pid) {
        return session.accessibility().callCount(session.accessibility().application(pid).element(), "AXMenuBar");
    }

    std::shared_ptr<VXCachedMenuItemFinder> copy = std::make_shared<VXCachedMenuItemFinder>(2, 1, 2, titled("Copy"));
    std::shared_ptr<VXCachedMenuItemFinder> quit = std::make_shared<VXCachedMenuItemFinder>(0, 1, 0, titled("Quit .*"));
    VXMenuItemHelper helper;
};

TEST_F(VXMenuItemHelperTest, UpdatesEveryFinderInTheBackgroundOnceAtATimePerProcess) {
    helper.updateInBackgroundForPid(kWriter);
    helper.updateInBackgroundForPid(kWriter);  // still queued: dropped
    helper.updateInBackgroundForPid(kSketch);
    helper.updateInBackgroundForPid(-3);
    helper.opq().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(menuBarReads(kWriter), 1u);
    EXPECT_EQ(copy->cachedLocation(kWriter)->description(), "path-2-0-2");
    EXPECT_EQ(quit->cachedLocation(kWriter)->description(), "path-0-0-1");
    EXPECT_EQ(copy->cachedLocation(kSketch)->description(), "path-1-0-0");
    EXPECT_EQ(quit->cachedLocation(kSketch)->description(), "path-0-0-0");

    helper.updateInBackgroundForPid(kWriter);  // finished: allowed again, but nothing to search
    helper.opq().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(menuBarReads(kWriter), 2u);
}

TEST_F(VXMenuItemHelperTest, ForgettingAProcessClearsItsPlacesButNotARunningUpdate) {
    helper.updateInBackgroundForPid(kWriter);
    helper.opq().waitUntilAllOperationsAreFinished();
    helper.updateInBackgroundForPid(kSketch);
    helper.forgetPid(kSketch);                 // its update is queued: the flag stays raised
    helper.updateInBackgroundForPid(kSketch);  // dropped
    helper.opq().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(menuBarReads(kSketch), 1u);
    helper.forgetPid(-1);

    // The writer quits: forgetting every process drops its places too, which a new process
    // with its identifier must not inherit.
    helper.updateInBackgroundForPid(kSketch);
    helper.opq().waitUntilAllOperationsAreFinished();
    session.workspace().terminate(kWriter);
    helper.forgetAllRunningPids();
    for (const ProcessID pid : {kWriter, kSketch}) {
        EXPECT_FALSE(copy->cachedLocation(pid)) << pid;
        EXPECT_FALSE(quit->cachedLocation(pid)) << pid;
    }
}

TEST_F(VXMenuItemHelperTest, ASlowApplicationIsSearchedToTheEndInTheBackground) {
    // 20 ms a message: the whole walk takes far longer than a read on the main thread may.
    session.accessibility().application(kWriter).setAnswer(platform::sim::SimAnswer::after(0.02));
    helper.updateInBackgroundForPid(kWriter);
    helper.opq().waitUntilAllOperationsAreFinished();
    ASSERT_TRUE(copy->cachedLocation(kWriter));
    EXPECT_EQ(copy->cachedLocation(kWriter)->description(), "path-2-0-2");
    EXPECT_EQ(quit->cachedLocation(kWriter)->description(), "path-0-0-1");
}

TEST_F(VXMenuItemHelperTest, AProcessForgottenDuringItsUpdateKeepsNothingOfIt) {
    session.accessibility().application(kWriter).setAnswer(platform::sim::SimAnswer::after(0.01));
    helper.updateInBackgroundForPid(kWriter);
    // Until the first finder's search is under way.
    while (validations.load() == 0) session.clock().sleepUntil(session.clock().now() + 0.001);
    helper.forgetPid(kWriter);
    helper.opq().waitUntilAllOperationsAreFinished();
    EXPECT_FALSE(copy->cachedLocation(kWriter));
    EXPECT_FALSE(quit->cachedLocation(kWriter));

    helper.updateInBackgroundForPid(kWriter);
    helper.opq().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(copy->cachedLocation(kWriter)->description(), "path-2-0-2");
}

}  // namespace
