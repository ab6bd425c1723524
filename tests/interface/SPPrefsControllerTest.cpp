#include "VXKit/foundation/VXLoginItemsController.h"
#include "app/interface/SPAppCell.h"
#include "app/interface/SPAppNameFormatter.h"
#include "app/interface/SPApplicationMain.h"
#include "app/interface/SPImageAndTextCell.h"
#include "app/interface/SPPrefsController.h"
#include "app/interface/SPPrefsPanelController.h"
#include "app/interface/SPPrefsPopupsController.h"
#include "app/interface/SPPrefsSoftwareController.h"
#include "app/interface/SecondsTransformer.h"
#include "tests/engine/EngineWorld.h"

#include "platform/events/ShortcutRecord.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/ShortcutRecorder.h"
#include "platform/ui/ToolbarItem.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using platform::Value;

namespace {

// The whole engine running in a session with an editor in front, the application's classes
// registered, and a count of the writes of each setting.
class Prefs : public ::testing::Test {
protected:
    Prefs() {
        SPRegisterApplicationClasses();
        platform::InterfaceLoader::registerPlatformClasses(platform::ClassRegistry::shared());
        listener = defaults().addChangeListener([this](const std::string& key) { ++writes[key]; });
    }
    ~Prefs() override { prefs.reset(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    SPPrefsController& make() {
        prefs = SPPrefsController::make();
        return *prefs;
    }
    platform::Window& window() { return *prefs->window(); }
    double contentHeight(const char* pane) { return prefs->panels().at(pane).panelHeight; }
    platform::ToolbarItem& item(const char* identifier) { return *prefs->toolbar()->itemWithIdentifier(identifier); }
    std::string shownPane() { return prefs->tabView()->selectedTabViewItem()->identifier(); }

    EngineWorld world;
    std::shared_ptr<SPPrefsController> prefs;
    std::map<std::string, int> writes;
    platform::UserDefaults::ListenerToken listener;
};

TEST_F(Prefs, MakingAndOpeningTheWindowWritesNoSetting) {
    defaults().setObject("ClicksPanelClicks", Value::array({"Triple-Click", "Click"}));
    const platform::Dictionary before = defaults().persistentDomain();
    writes.clear();
    make().showWindow();
    world.user().rest(0.1);
    EXPECT_EQ(defaults().persistentDomain(), before);
    EXPECT_TRUE(writes.empty()) << writes.begin()->first;
    EXPECT_EQ(shownPane(), "prefs-Clicking");
    // The pane's own height under the title bar and the toolbar.
    EXPECT_EQ(window().frame().height(), contentHeight("prefs-Clicking") + 24 + 56);
    EXPECT_EQ(prefs->toolbar()->selectedItemIdentifier(), "prefs-Clicking");
}

TEST_F(Prefs, TheLastPaneUsedComesBackAndAValueNamingNoPaneOpensClicking) {
    const std::pair<Value, const char*> cases[] = {
        {Value("prefs-Keyboard"), "prefs-Keyboard"},
        {Value("prefs-General"), "prefs-General"},
        {Value("prefs-Gone"), "prefs-Clicking"},
        {Value(7), "prefs-Clicking"},
        {Value(), "prefs-Clicking"},
    };
    for (const auto& [stored, shown] : cases) {
        defaults().setObject("PrefsLastUsedPanel", stored);
        make();
        EXPECT_EQ(shownPane(), shown) << stored.description();
        EXPECT_EQ(window().frame().height(), contentHeight(shown) + 80) << shown;
    }
}

TEST_F(Prefs, SwitchingPanesKeepsTheTopEdgeAndRemembersThePane) {
    make().showWindow();
    world.user().rest(0.1);
    const double top = window().frame().maxY();
    for (const char* pane : {"prefs-Keyboard", "prefs-Advanced", "prefs-Software", "prefs-Apps"}) {
        item(pane).view()->performClick();
        world.user().rest(0.05);
        EXPECT_EQ(shownPane(), pane);
        EXPECT_EQ(defaults().stringForKey("PrefsLastUsedPanel"), pane);
        EXPECT_EQ(window().frame().maxY(), top) << pane;
        EXPECT_EQ(window().frame().height(), contentHeight(pane) + 80) << pane;
    }
}

TEST_F(Prefs, TheResponsivenessSliderGivesTheDwellTimeOnEachLaterMove) {
    make();
    // A value that is no number writes nothing; values beyond the slider are held to it.
    const std::pair<Value, std::optional<double>> cases[] = {
        {Value(3.0), 0.605},
        {Value(0.0), 0.185},
        {Value(4.0), 0.845},
        {Value(-1.0), 0.085},
        {Value(2.5), 0.025 * 1.5 * 1.5 - 0.265 * 1.5 + 0.845},
        {Value(-30.0), 0.085},
        {Value(1e9), 0.845},
        {Value(std::nan("")), std::nullopt},
    };
    for (const auto& [s, dwell] : cases) {
        defaults().setObject("DwellTimeSeconds", Value(1.5));
        writes.clear();
        defaults().setObject("ResponsivenessSliderSetting", s);
        const double stored = defaults().doubleForKey("DwellTimeSeconds");
        if (dwell) {
            EXPECT_NEAR(stored, *dwell, 1e-6) << s.description();
            EXPECT_EQ(stored, static_cast<double>(static_cast<float>(stored))) << "stored as a float";
        } else {
            EXPECT_EQ(stored, 1.5);
        }
        EXPECT_EQ(writes["DwellTimeSeconds"], dwell ? 1 : 0) << s.description();
    }
    defaults().setObject("MoveDistancePixels", Value(30.0));
    defaults().setObject("DwellDistancePixels", Value(7.0));
    prefs->actionNamed("resetAdjustments:")(nullptr);
    EXPECT_EQ(defaults().doubleForKey("MoveDistancePixels"), 10.0);
    EXPECT_EQ(defaults().doubleForKey("DwellDistancePixels"), 2.0);
}

// The list the user's settings append to keeps its duplicates, and so do the keys and the
// Keyboard pane: every row has its recorder, and the rows of one shortcut share its setting.
TEST_F(Prefs, ShortcutIdentifiersKeepTheirDuplicatesAndFunctionKeysAreKnown) {
    defaults().setObject("ShortcutsList", Value::array({"Click", "Drag", "Click", "Lock"}));
    const std::vector<std::string> keys = SPPrefsController::shortcutPrefsIdentifiers();
    EXPECT_EQ(keys, (std::vector<std::string>{"SPShortcut.On-Off",          "SPShortcut.Lock",
                                              "SPShortcut.Click",           "SPShortcut.Double-Click",
                                              "SPShortcut.Triple-Click",    "SPShortcut.Drag",
                                              "SPShortcut.HeldDrag",        "SPShortcut.Control-Click",
                                              "SPShortcut.Option-Click",    "SPShortcut.Command-Click",
                                              "SPShortcut.Shift-Click",     "SPShortcut.Drag-Toggle",
                                              "SPShortcut.HeldDrag-Toggle", "SPShortcut.FnEquiv",
                                              "SPShortcut.ToggleShift",     "SPShortcut.ToggleControl",
                                              "SPShortcut.ToggleOption",    "SPShortcut.ToggleCommand",
                                              "SPShortcut.Click",           "SPShortcut.Drag",
                                              "SPShortcut.Click",           "SPShortcut.Lock"}));
    make();
    platform::CollectionView& pane = *prefs->shortcutsView();
    ASSERT_EQ(pane.numberOfItems(), keys.size());
    std::vector<platform::ShortcutRecorder*> clickRecorders;
    for (size_t i = 0; i < pane.numberOfItems(); ++i) {
        platform::ShortcutRecorder* recorder = nullptr;
        for (const auto& view : pane.itemViewAtIndex(i)->subviews())
            if (auto* found = dynamic_cast<platform::ShortcutRecorder*>(view.get())) recorder = found;
        ASSERT_TRUE(recorder) << "row " << i;
        EXPECT_EQ(recorder->settingsKey(), keys[i]);
        if (keys[i] == "SPShortcut.Click") clickRecorders.push_back(recorder);
    }
    ASSERT_EQ(clickRecorders.size(), 3u);
    const Value commandK = platform::ShortcutRecord{40, platform::kEventFlagMaskCommand}.value();
    defaults().setObject("SPShortcut.Click", commandK);
    for (platform::ShortcutRecorder* recorder : clickRecorders) EXPECT_EQ(recorder->objectValue(), commandK);
    EXPECT_EQ(SPPrefsController::prefsKeyForShortcutIdentifier("Click"), "SPShortcut.Click");
    EXPECT_EQ(SPPrefsController::shortcutIdentifierRemovePrefix("SPShortcut.Click"), "Click");
    EXPECT_FALSE(SPPrefsController::shortcutIdentifierRemovePrefix("Click"));
    const std::set<int> fKeys = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                 103, 111, 105, 107, 113, 106, 64, 79,  80,  90};
    for (int code = 0; code < 130; ++code)
        EXPECT_EQ(SPPrefsController::keyIsFKey(static_cast<uint16_t>(code)), fKeys.count(code) == 1) << code;
}

TEST_F(Prefs, TwoShortcutsCannotShareAKeyEvenWhenTheyDifferInDroppedFlags) {
    make();
    platform::ShortcutRecorder* click = prefs->recorderForKey("SPShortcut.Click");
    platform::ShortcutRecorder* drag = prefs->recorderForKey("SPShortcut.Drag");
    ASSERT_TRUE(click && drag);
    EXPECT_EQ(prefs->shortcutsView()->numberOfItems(), SPPrefsController::shortcutIdentifiers().size());
    const platform::EventFlags cmd = platform::kEventFlagMaskCommand;
    // Stored elsewhere with fn and caps lock: registration would see the same hot key.
    defaults().setObject("SPShortcut.Drag", platform::ShortcutRecord{40, cmd | 0x800000 | 0x10000}.value());
    EXPECT_FALSE(prefs->shortcutRecorderCanRecord(*click, platform::ShortcutRecord{40, cmd}));
    EXPECT_TRUE(prefs->shortcutRecorderCanRecord(*drag, platform::ShortcutRecord{40, cmd})) << "its own combination";
    EXPECT_TRUE(
        prefs->shortcutRecorderCanRecord(*click, platform::ShortcutRecord{40, cmd | platform::kEventFlagMaskShift}));
    EXPECT_TRUE(prefs->shortcutRecorderAllowsAnyFlags(*click, 96));
    EXPECT_FALSE(prefs->shortcutRecorderAllowsAnyFlags(*click, 0));
}

TEST_F(Prefs, ARecordedShortcutIsStoredAndRegisteredAtOnce) {
    make();
    platform::ShortcutRecorder* recorder = prefs->recorderForKey("SPShortcut.Double-Click");
    ASSERT_TRUE(recorder);
    recorder->beginRecording();
    ASSERT_TRUE(recorder->recordKey(96, 0));  // F5 alone
    EXPECT_EQ(defaults().objectForKey("SPShortcut.Double-Click"), (platform::ShortcutRecord{96, 0}.value()));
    world.moveTo({400, 300});
    world.user().rest(0.1);
    world.world.events().clearDeliveries();
    world.user().typeKey(96);
    world.finish();
    EXPECT_EQ(world.buttons(),
              (std::vector<std::string>{"down1 (400,300)", "up1 (400,300)", "down2 (400,300)", "up2 (400,300)"}));
}

TEST_F(Prefs, AddingApplications) {
    auto& workspace = world.world.session.workspace();
    workspace.installBundle("/Applications/Editor.app", std::string("com.example.editor"));
    workspace.installBundle("/Applications/Old.app", std::nullopt);
    workspace.installBundle("/Applications/Stillpress.app", std::string("COM.quillfern.stillpress"));
    make();
    auto listed = [] { return defaults().objectForKey("ApplicationList"); };
    const Value editor = Value::array({Value::dictionary({{"bundleId", "com.example.editor"}})});

    // The panel: the program itself is refused, a bundle without an identifier skipped.
    auto& answers = world.world.session.answers();
    answers.chooseFiles({"/Applications/Old.app", "/Applications/Stillpress.app", "/Applications/Editor.app"});
    prefs->addApplication();
    world.user().rest(0.1);
    ASSERT_EQ(answers.shownOpenPanels().size(), 1u);
    EXPECT_EQ(answers.shownOpenPanels()[0].prompt, "Add");
    ASSERT_EQ(answers.shownAlerts().size(), 1u);
    EXPECT_EQ(answers.shownAlerts()[0].message, "Cannot Add Application");
    EXPECT_EQ(answers.shownAlerts()[0].informative, "Stillpress itself cannot be added to the application list.");
    EXPECT_EQ(listed(), editor);
    answers.chooseFiles({"/Applications/Editor.app"});
    prefs->addApplication();
    world.user().rest(0.1);
    EXPECT_EQ(listed(), editor) << "listed once";

    // Option held with an application clicked last: added without a panel, once.
    world.engine().setLastClickedPid(world.editor.pid());
    defaults().setObject("ApplicationList", Value(platform::Array{}));
    world.user().holdModifier(platform::kEventFlagMaskAlternate);
    prefs->addApplication();
    prefs->addApplication();
    world.user().releaseModifier(platform::kEventFlagMaskAlternate);
    EXPECT_EQ(listed(), editor);
    EXPECT_EQ(answers.shownOpenPanels().size(), 2u);
    // Option with nobody clicked: the panel after all.
    world.engine().setLastClickedPid(0);
    world.user().holdModifier(platform::kEventFlagMaskAlternate);
    prefs->addApplication();
    world.user().releaseModifier(platform::kEventFlagMaskAlternate);
    world.user().rest(0.1);
    EXPECT_EQ(answers.shownOpenPanels().size(), 3u);
}

TEST_F(Prefs, HelpButtonsOpenTheirPanesTopics) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "help/topic/prefs-software"},
        {1, "help/topic/prefs-clicking"},
        {4, "help/topic/prefs-popup"},
        {8, "help/topic/prefs-panel"},
        {9, "help"},
        {-1, "help"},
    };
    make();
    for (const auto& [tag, link] : cases) {
        prefs->getHelp(tag);
        const auto opened = world.world.session.workspace().openedURLs();
        ASSERT_FALSE(opened.empty());
        EXPECT_NE(opened.back().url.find("/" + std::string(link)), std::string::npos)
            << tag << " " << opened.back().url;
        EXPECT_TRUE(opened.back().url.ends_with(link)) << opened.back().url;
    }
}

// Every name of the panel's list keeps its place when a box changes, also a name the pane does not
// offer standing between offered ones (the registered list's HeldDrag); a newly ticked name goes in
// tag order among the offered ones, so that ticking a box again puts it back.
TEST(PrefsPanelClicks, NamesKeepTheirPlacesAndNewOnesGoInTagOrder) {
    using Names = std::vector<std::string>;
    const struct {
        const char* what;
        Names before, chosen, after;
    } rows[] = {
        {"Drag unticked",
         {"Click", "Double-Click", "Drag", "HeldDrag", "Lock"},
         {"Click", "Double-Click", "Lock"},
         {"Click", "Double-Click", "HeldDrag", "Lock"}},
        {"Drag ticked again",
         {"Click", "Double-Click", "HeldDrag", "Lock"},
         {"Click", "Double-Click", "Drag", "Lock"},
         {"Click", "Double-Click", "Drag", "HeldDrag", "Lock"}},
        {"a new name after the nearest before it",
         {"Click", "Drag", "HeldDrag", "Lock"},
         {"Click", "Drag", "ToggleShift", "Lock"},
         {"Click", "Drag", "ToggleShift", "HeldDrag", "Lock"}},
        {"a new name before all the others", {"HeldDrag", "Lock"}, {"Click", "Lock"}, {"HeldDrag", "Click", "Lock"}},
        {"offered names out of tag order keep their places",
         {"Lock", "Click"},
         {"Click", "Drag", "Lock"},
         {"Lock", "Click", "Drag"}},
        {"all unticked", {"Triple-Click", "Click"}, {}, {"Triple-Click"}},
        {"the first where the first offered name stood",
         {"Triple-Click", "Click", "HeldDrag"},
         {"Drag"},
         {"Triple-Click", "Drag", "HeldDrag"}},
        {"none offered before", {"Triple-Click"}, {"Click"}, {"Triple-Click", "Click"}},
        {"a name listed twice once", {"Click", "Drag", "Click"}, {"Click", "Drag"}, {"Click", "Drag"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SPPrefsPanelController::panelClicksAfterChange(row.before, row.chosen), row.after) << row.what;
}

TEST_F(Prefs, ThePanelPaneWritesOnlyOnAClickAndKeepsNamesItDoesNotOffer) {
    defaults().setBool("ClicksPanelShown", true);
    defaults().setObject("ClicksPanelClicks", Value::array({"Triple-Click", "Click", "Lock"}));
    make();
    SPPrefsPanelController& pane = prefs->panelPrefsController();
    ASSERT_EQ(pane.checkBoxArray().size(), 8u);
    EXPECT_EQ(defaults().objectForKey("ClicksPanelClicks"), Value::array({"Triple-Click", "Click", "Lock"}));
    auto box = [&](size_t tag) { return pane.checkBoxArray()[tag]; };
    EXPECT_EQ(box(0)->state(), 1);
    EXPECT_EQ(box(7)->state(), 1);

    box(2)->performClick();  // Drag
    EXPECT_EQ(defaults().objectForKey("ClicksPanelClicks"), Value::array({"Triple-Click", "Click", "Drag", "Lock"}));
    box(0)->performClick();
    box(2)->performClick();
    EXPECT_EQ(defaults().objectForKey("ClicksPanelClicks"), Value::array({"Triple-Click", "Lock"}));
    EXPECT_FALSE(box(7)->isEnabled()) << "Lock alone stays on, disabled";
    EXPECT_EQ(box(7)->state(), 1);
    box(1)->performClick();
    EXPECT_TRUE(box(7)->isEnabled());

    defaults().setBool("ClicksPanelShown", false);
    for (const auto& b : pane.checkBoxArray()) EXPECT_FALSE(b->isEnabled());
    for (const auto& image : pane.imageArray()) EXPECT_EQ(image->alphaValue(), 0.4);
    defaults().setBool("ClicksPanelShown", true);
    EXPECT_TRUE(box(7)->isEnabled());
    EXPECT_EQ(pane.imageArray()[0]->alphaValue(), 0.8);
}

TEST_F(Prefs, ThePopupHintFollowsTheFnShortcutAndIgnoreFnKey) {
    make();
    SPPrefsPopupsController& pane = prefs->popupsPrefsController();
    int told = 0;
    auto observation = pane.observe("shortcutString", [&](const platform::Change&) { ++told; });
    EXPECT_EQ(pane.shortcutString(), "To show the pop-up, press fn");
    defaults().setBool("IgnoreFnKey", true);
    EXPECT_EQ(pane.shortcutString(), "To show the pop-up, set a keyboard shortcut");
    defaults().setObject("SPShortcut.FnEquiv", platform::ShortcutRecord{49, platform::kEventFlagMaskControl}.value());
    EXPECT_EQ(pane.shortcutString(), "To show the pop-up, press \u2303Space");
    defaults().setBool("IgnoreFnKey", false);
    EXPECT_EQ(pane.shortcutString(), "To show the pop-up, press \u2303Space or fn");
    EXPECT_EQ(told, 3);
    // A combination no hot key can be counts as none.
    defaults().setObject("SPShortcut.FnEquiv", platform::ShortcutRecord{49, 0}.value());
    EXPECT_EQ(pane.shortcutString(), "To show the pop-up, press fn");
}

TEST_F(Prefs, ThePopupPreviewFollowsItsSettingsOnceThePresetHasMoved) {
    defaults().setObject("DefaultPopupsClicks", Value::array({"Click", "Drag", "Click"}));
    make();
    SPPrefsPopupsController& pane = prefs->popupsPrefsController();
    world.user().rest(0.05);
    EXPECT_EQ(pane.proxyWindow().nubPosition(), 0);
    // The user's names join the bundle's five; each shows once, then the gloss.
    EXPECT_EQ(pane.previewBackgroundView().subviews().size(), 5u + 1);
    defaults().setBool("PopupsUnderneath", true);
    EXPECT_EQ(pane.proxyWindow().nubPosition(), 0) << "redrawn from the main queue";
    world.user().rest(0.05);
    EXPECT_EQ(pane.proxyWindow().nubPosition(), 2);
}

TEST_F(Prefs, StartAtLoginFollowsAnOutsideChange) {
    make();
    SPPrefsSoftwareController& pane = prefs->softwareController();
    EXPECT_EQ(pane.property("loginController.startAtLogin"), Value(false));
    int told = 0;
    auto observation = pane.observe("loginController.startAtLogin", [&](const platform::Change&) { ++told; });
    VXLoginItemsController::sharedInstance().setStartAtLogin(true);
    EXPECT_EQ(pane.property("loginController.startAtLogin"), Value(true));
    EXPECT_GE(told, 1);
    EXPECT_TRUE(pane.setProperty("loginController.startAtLogin", Value(false)));
    EXPECT_FALSE(VXLoginItemsController::sharedInstance().startAtLogin());
}

TEST(SPImageAndTextCellTest, TheImageIsDrawnSixteenHighAndTheCellGrowsByItsWidth) {
    struct Case {
        platform::Size image;
        std::optional<double> width;
    };
    const Case cases[] = {{{32, 32}, 16}, {{32, 16}, 32}, {{32, 0}, std::nullopt}, {{0, 32}, std::nullopt}};
    for (const Case& c : cases) {
        SPImageAndTextCell cell;
        const double bare = cell.cellSize().width;  // the text and the gap of 3
        cell.setImage(platform::Image(c.image));
        EXPECT_EQ(cell.imageWidth(), c.width) << c.image.width << "x" << c.image.height;
        EXPECT_EQ(cell.cellSize().width, bare + c.width.value_or(0));
        platform::View view;
        const platform::Rect frame(10, 0, 200, 22);
        if (c.width) {
            EXPECT_EQ(cell.imageRectForFrame(frame, true), platform::Rect(13, 3, *c.width, 16));
            EXPECT_EQ(cell.imageRectForFrame(frame, false), platform::Rect(13, 3, *c.width, 16));
        }
        // Editing starts where the text is drawn.
        cell.editWithFrame(frame, view);
        EXPECT_EQ(cell.editingFrame()->minX(), 10 + c.width.value_or(0) + 3);
        auto copy = cell.clone();
        EXPECT_TRUE(static_cast<SPImageAndTextCell&>(*copy).image().has_value()) << "copies share the image";
    }
}

TEST(SPAppNameFormatterTest, NamesInstalledApplicationsAndDescribesEverythingElse) {
    TestDesktop world;
    world.session.workspace().installBundle("/Applications/Editor.app", std::string("com.example.editor"));
    SPAppNameFormatter formatter;
    const std::pair<Value, const char*> cases[] = {
        {Value("com.example.editor"), "Editor"},
        {Value("com.example.gone"), "Unknown: com.example.gone"},
        {Value(), ""},
        {Value(42), "Unknown: 42"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatter.stringForObjectValue(value), text) << value.description();
    EXPECT_EQ(formatter.editingStringForObjectValue(Value("com.example.editor")), "com.example.editor");
    SPAppCell cell;
    cell.setObjectValue(Value(42));
    cell.setImageForCurrentObject();
    EXPECT_FALSE(cell.image()) << "a value that is no identifier is never looked up";
    cell.setObjectValue(Value("com.example.editor"));
    cell.setImageForCurrentObject();
    ASSERT_TRUE(cell.image());
    EXPECT_EQ(cell.image()->size(), (platform::Size{16, 16}));
    // An application no longer installed shows no icon, yet its name lines up with the other
    // rows' names.
    const platform::Rect row(0, 0, 300, 20);
    const platform::Rect editorText = cell.textRectForFrame(row);
    cell.setObjectValue(Value("com.example.gone"));
    cell.setImageForCurrentObject();
    ASSERT_TRUE(cell.image());
    EXPECT_FALSE(cell.image()->isValid()) << "no pixels drawn for an unknown application";
    EXPECT_EQ(cell.textRectForFrame(row), editorText);
    EXPECT_EQ(SecondsTransformer().transformedValue(Value(0.605)), Value("0.61 seconds"));
    EXPECT_EQ(SecondsTransformer().transformedValue(Value()), Value("0.00 seconds"));
}

}  // namespace
