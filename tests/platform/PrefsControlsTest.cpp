#include "UiWorld.h"

#include "platform/events/HotKeyCenter.h"
#include "platform/events/KeyCombo.h"
#include "platform/foundation/ArrayController.h"
#include "platform/foundation/Binding.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/sim/SimAnswers.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ShortcutRecorder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ValueTransformer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace platform;
using platform::test::UiWorld;

namespace {

// Controls in a window at (100, 100), each bound to a setting; counts the writes of each key.
struct ControlsWorld : UiWorld {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(100, 100, 500, 300));
    std::map<std::string, int> writes;
    UserDefaults::ListenerToken listener;

    ControlsWorld() {
        window->setContentView(std::make_shared<View>());
        window->orderFront();
        listener = defaults().addChangeListener([this](const std::string& key) { ++writes[key]; });
    }
    static UserDefaults& defaults() { return UserDefaults::standard(); }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> control, const char* binding = nullptr, const char* key = nullptr) {
        window->contentView()->addSubview(control);
        if (binding) {
            EXPECT_TRUE(control->bind(
                binding, Binding::toDefaults(UserDefaultsController::shared(), std::string("values.") + key)));
        }
        return control;
    }
    // A screen point of the window's content.
    Point at(double x, double y) const { return {100 + x, 100 + y}; }
    void settle() { user().rest(0.05); }
};

TEST(SliderTest, AClickSetsTheValueUnderThePointerAndWritesItOnce) {
    ControlsWorld world;
    world.defaults().setObject("S", Value(3.0));
    auto slider = std::make_shared<Slider>(Rect(20, 20, 216, 26));
    slider->setMinValue(-1);
    slider->setMaxValue(4);
    slider->setNumberOfTickMarks(6);
    slider->setAllowsTickMarkValuesOnly(true);
    world.add(slider, "value", "S");
    EXPECT_EQ(slider->doubleValue(), 3);
    world.writes.clear();

    // Near the tick of 0: snapped to it.
    world.clickAt(world.at(20 + slider->xForValue(0) + 6, 30));
    EXPECT_EQ(world.defaults().objectForKey("S"), Value(0.0));
    EXPECT_EQ(world.writes["S"], 1);
    world.clickAt(world.at(20 + slider->xForValue(0), 30));
    EXPECT_EQ(world.writes["S"], 1) << "the same value is not written again";

    // A drag writes only where it ends.
    world.moveTo(world.at(20 + slider->xForValue(1), 30));
    world.press();
    world.moveTo(world.at(20 + slider->xForValue(4) + 40, 30));
    EXPECT_EQ(world.writes["S"], 1);
    world.release();
    EXPECT_EQ(world.defaults().objectForKey("S"), Value(4.0));
    EXPECT_EQ(world.writes["S"], 2);

    // Another writer moves the knob; a missing or foreign value leaves it.
    world.defaults().setObject("S", Value(-1.0));
    EXPECT_EQ(slider->doubleValue(), -1);
    world.defaults().setObject("S", Value(99.0));
    EXPECT_EQ(slider->doubleValue(), 4) << "held to the range";
    world.defaults().setObject("S", Value("loud"));
    EXPECT_EQ(slider->doubleValue(), 4);
}

TEST(PopUpButtonTest, TheChosenItemIsWrittenAndASettingChosenElsewhereShows) {
    ControlsWorld world;
    world.defaults().setObject("P", Value("B"));
    auto popup = std::make_shared<PopUpButton>(Rect(20, 20, 160, 24));
    popup->setItemTitles({"A", "B", "C"});
    world.add(popup, "selectedValue", "P");
    EXPECT_EQ(popup->titleOfSelectedItem(), "B");
    world.writes.clear();

    world.session.answers().chooseMenuItem("C");
    world.clickAt(world.at(60, 30));
    world.settle();
    ASSERT_EQ(world.session.answers().shownMenus().size(), 1u);
    EXPECT_EQ(world.session.answers().shownMenus()[0].items, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(world.defaults().objectForKey("P"), Value("C"));
    EXPECT_EQ(world.writes["P"], 1);

    world.session.answers().chooseMenuItem("C");
    world.clickAt(world.at(60, 30));
    world.settle();
    EXPECT_EQ(world.writes["P"], 1) << "choosing the selected item writes nothing";

    world.defaults().setObject("P", Value("A"));
    EXPECT_EQ(popup->indexOfSelectedItem(), 0u);
    // A value naming no item selects nothing until an item of that title arrives.
    world.defaults().setObject("P", Value("D"));
    EXPECT_FALSE(popup->indexOfSelectedItem());
    popup->setItemTitles({"A", "D"});
    EXPECT_EQ(popup->titleOfSelectedItem(), "D");
}

// Accepts everything but one combination, and lets the F-keys go without modifiers.
struct Delegate : ShortcutRecorderDelegate {
    std::optional<ShortcutRecord> taken;
    bool shortcutRecorderCanRecord(ShortcutRecorder&, const ShortcutRecord& candidate) override {
        return !(taken && taken->keyCode == candidate.keyCode && taken->modifierFlags == candidate.modifierFlags);
    }
    bool shortcutRecorderAllowsAnyFlags(ShortcutRecorder&, uint16_t keyCode) override { return keyCode == 96; }
};

// A recorder bound to "K", whose delegate refuses `taken`.
struct RecorderWorld : ControlsWorld {
    explicit RecorderWorld(ShortcutRecord taken) {
        delegate.taken = taken;
        recorder->setDelegate(&delegate);
    }
    Delegate delegate;
    std::shared_ptr<ShortcutRecorder> recorder =
        add(std::make_shared<ShortcutRecorder>(Rect(20, 20, 160, 25)), "value", "K");
};

TEST(ShortcutRecorderTest, KeysPressedWhileRecordingBecomeTheShortcutUnderItsRules) {
    RecorderWorld world(ShortcutRecord{11, kEventFlagMaskCommand});
    ShortcutRecorder* recorder = world.recorder.get();
    const ShortcutRecord none{0, 0};

    struct Case {
        uint16_t key;
        EventFlags flags;
        std::optional<ShortcutRecord> stored;  // none: nothing recorded
    };
    const EventFlags cmd = kEventFlagMaskCommand, fn = kEventFlagMaskSecondaryFn, caps = kEventFlagMaskAlphaShift;
    const Case cases[] = {
        {0, cmd | fn | caps | 0x100, ShortcutRecord{0, cmd}},  // flags beyond the four are not kept
        {0, kEventFlagMaskShift, std::nullopt},                // shift alone is not enough
        {0, 0, std::nullopt},
        {96, 0, ShortcutRecord{96, 0}},                      // the delegate lets F5 go alone
        {11, cmd, std::nullopt},                             // the delegate refuses it
        {kKeyCodeShift, kEventFlagMaskShift, std::nullopt},  // a modifier key alone is no shortcut
    };
    for (const Case& c : cases) {
        world.defaults().setObject("K", Value());
        recorder->setShortcut(std::nullopt);
        recorder->beginRecording();
        const bool recorded = recorder->recordKey(c.key, c.flags);
        EXPECT_EQ(recorded, c.stored.has_value()) << c.key << " " << c.flags;
        const Value stored = world.defaults().objectForKey("K");
        if (c.stored) {
            EXPECT_EQ(stored, c.stored->value()) << c.key;
            EXPECT_FALSE(recorder->isRecording());
        } else {
            EXPECT_TRUE(stored.isNull()) << c.key;
            EXPECT_TRUE(recorder->isRecording()) << "still waiting for a key";
        }
        recorder->endRecording();
    }
    (void)none;

    // Escape alone cancels and keeps the shortcut; Delete alone removes it.
    world.defaults().setObject("K", ShortcutRecord{40, cmd}.value());
    EXPECT_EQ(recorder->displayText(), "\u2318K");
    recorder->beginRecording();
    recorder->recordKey(kKeyCodeEscape, 0);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(world.defaults().objectForKey("K"), (ShortcutRecord{40, cmd}.value()));
    recorder->beginRecording();
    recorder->recordKey(51, 0);
    EXPECT_TRUE(world.defaults().objectForKey("K").isNull());
}

TEST(ShortcutRecorderTest, TheUserRecordsByClickingTheFieldAndPressingTheKeys) {
    ControlsWorld world;
    auto recorder = world.add(std::make_shared<ShortcutRecorder>(Rect(20, 20, 160, 25)), "value", "K");
    world.clickAt(world.at(60, 32));
    EXPECT_TRUE(recorder->isRecording());
    auto& user = world.session.user();
    user.holdModifier(kEventFlagMaskCommand);
    user.holdModifier(kEventFlagMaskAlternate);
    user.typeKey(40);
    user.releaseModifier(kEventFlagMaskAlternate);
    user.releaseModifier(kEventFlagMaskCommand);
    world.settle();
    EXPECT_EQ(world.defaults().objectForKey("K"),
              (ShortcutRecord{40, kEventFlagMaskCommand | kEventFlagMaskAlternate}.value()));
    EXPECT_EQ(recorder->displayText(), "\u2325\u2318K");
    // The clear mark at the right end removes it.
    world.clickAt(world.at(20 + 160 - 8, 32));
    EXPECT_TRUE(world.defaults().objectForKey("K").isNull());
}

// While the field records, the program's hot keys let their keys through to it, so that a
// combination another shortcut holds is shown as taken instead of running that shortcut; they
// take their keys again when recording ends, however it ends.
TEST(ShortcutRecorderTest, WhileRecordingTheProgramsHotKeysLetTheirKeysThrough) {
    RecorderWorld world(ShortcutRecord{40, kEventFlagMaskCommand});
    ShortcutRecorder* recorder = world.recorder.get();
    int fired = 0;
    ASSERT_TRUE(HotKeyCenter::sharedCenter().registerHotKey(
        HotKey("k", KeyCombo(40, kHotKeyModifierCommand), [&] { ++fired; })));
    auto& user = world.session.user();
    auto commandK = [&] {
        user.holdModifier(kEventFlagMaskCommand);
        user.typeKey(40);
        user.releaseModifier(kEventFlagMaskCommand);
        world.settle();
    };
    const std::function<void()> endings[] = {
        [&] { user.typeKey(kKeyCodeEscape); },
        [&] { world.window->makeFirstResponder(nullptr); },
        [&] { world.window->close(); },
    };
    for (const auto& end : endings) {
        world.window->orderFront();
        world.clickAt(world.at(60, 32));
        ASSERT_TRUE(recorder->isRecording());
        commandK();
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(recorder->refused().value_or(ShortcutRecord{}).value(), world.delegate.taken->value());
        end();
        world.settle();
        EXPECT_FALSE(recorder->isRecording());
        commandK();
        EXPECT_EQ(fired, 1);
        fired = 0;
    }
}

TEST(KeyComboTest, DisplayTextNamesTheModifiersInOrderAndTheKey) {
    ControlsWorld world;
    const std::pair<KeyCombo, const char*> cases[] = {
        {KeyCombo(0, kHotKeyModifierCommand), "\u2318A"},
        {KeyCombo(96, kHotKeyModifierFunction), "F5"},
        {KeyCombo(49, kHotKeyModifierCommand | kHotKeyModifierShift | kHotKeyModifierOption | kHotKeyModifierControl),
         "\u2303\u2325\u21E7\u2318Space"},
        {KeyCombo(36, kHotKeyModifierControl), "\u2303\u21A9"},
        {KeyCombo(500, kHotKeyModifierCommand), "\u2318Key 500"},
    };
    for (const auto& [combo, text] : cases) EXPECT_EQ(combo.displayText(), text) << combo.keyCode();
}

TEST(ArrayControllerTest, ChangesGoBackToTheBoundSettingAndTheTableShowsThem) {
    ControlsWorld world;
    world.defaults().setObject("L", Value::array({Value::dictionary({{"id", "a"}})}));
    auto controller = std::make_shared<ArrayController>();
    ASSERT_TRUE(controller->bind("contentArray", Binding::toDefaults(UserDefaultsController::shared(), "values.L")));
    auto table = world.add(std::make_shared<TableView>(Rect(20, 20, 300, 200)));
    table->setArrayController(controller);
    table->setColumnKey("id");

    controller->addObject(Value::dictionary({{"id", "b"}}));
    EXPECT_EQ(world.defaults().objectForKey("L"),
              Value::array({Value::dictionary({{"id", "a"}}), Value::dictionary({{"id", "b"}})}));
    EXPECT_EQ(table->numberOfRows(), 2u);
    EXPECT_EQ(table->valueForRow(1), Value("b"));

    // A press on the first row selects it; remove takes it out of the setting.
    world.clickAt(world.at(40, 20 + 200 - 10));
    EXPECT_EQ(controller->selectionIndex(), 0u);
    EXPECT_TRUE(controller->property("canRemove").boolValue().value_or(false));
    controller->actionNamed("remove:")(nullptr);
    EXPECT_EQ(world.defaults().objectForKey("L"), Value::array({Value::dictionary({{"id", "b"}})}));
    EXPECT_FALSE(controller->canRemove());

    world.defaults().setObject("L", Value("not a list"));
    EXPECT_EQ(table->numberOfRows(), 0u);
}

TEST(OpenPanelTest, ThePersonsChoiceKeepsWhatThePanelLetsThemPick) {
    ControlsWorld world;
    auto& answers = world.session.answers();
    const std::vector<std::string> chosen = {"/A/One.app", "/A/notes.txt", "/A/Two.app"};
    OpenPanel panel;
    panel.setAllowedFileTypes({"app"});
    answers.chooseFiles(chosen);
    EXPECT_EQ(panel.runModal(), OpenPanel::kOKButton);
    EXPECT_EQ(panel.paths(), (std::vector<std::string>{"/A/One.app"})) << "one only, unless several may be chosen";
    panel.setAllowsMultipleSelection(true);
    answers.chooseFiles(chosen);
    panel.runModal();
    EXPECT_EQ(panel.paths(), (std::vector<std::string>{"/A/One.app", "/A/Two.app"}));
    answers.chooseFiles({"/A/notes.txt"});
    EXPECT_EQ(panel.runModal(), OpenPanel::kCancelButton) << "nothing it may open was chosen";
    // Where applications are desktop files, what the workspace knows as one passes for an "app".
    world.session.workspace().install("org.example.Editor", "/apps/org.example.Editor.desktop");
    answers.chooseFiles({"/apps/org.example.Editor.desktop", "/apps/other.desktop"});
    EXPECT_EQ(panel.runModal(), OpenPanel::kOKButton);
    EXPECT_EQ(panel.paths(), (std::vector<std::string>{"/apps/org.example.Editor.desktop"}));
    EXPECT_EQ(panel.runModal(), OpenPanel::kCancelButton) << "no answer cancels";

    // A sheet answers later, from the main queue, when the person has chosen.
    answers.chooseFiles({"/A/One.app"}, 2.0);
    std::optional<int> result;
    panel.beginSheetModalForWindow(world.window.get(), [&](int r) { result = r; });
    EXPECT_FALSE(result);
    world.session.user().rest(1.0);
    EXPECT_FALSE(result);
    world.session.user().rest(1.5);
    EXPECT_EQ(result, OpenPanel::kOKButton);
    EXPECT_EQ(answers.shownOpenPanels().size(), 6u);
}

// Upper-cases what it is given.
struct Shouting : ValueTransformer {
    Value transformedValue(const Value& value) const override {
        std::string text = value.asString() ? *value.asString() : "";
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
};
struct Picturing : ValueTransformer {
    ResultClass transformedValueClass() const override { return ResultClass::image; }
};

TEST(TransformedBindingTest, ABindingThroughATransformerOnlyReads) {
    ControlsWorld world;
    InterfaceLoader::registerPlatformClasses(ClassRegistry::shared());
    ValueTransformer::setValueTransformer("Shouting", std::make_shared<Shouting>());
    ValueTransformer::setValueTransformer("Picturing", std::make_shared<Picturing>());
    struct Owner : Object {
    } owner;
    auto load = [&](const char* transformer) {
        const std::string text = std::string(R"({"objects": [{"id": "f", "class": "TextField"}],
            "bindings": [{"object": "f", "binding": "value", "to": "values.Name", "transformer": ")") +
                                 transformer + "\"}]}";
        return InterfaceLoader::loadText(text, owner, "t.json", ClassRegistry::shared(),
                                         UserDefaultsController::shared());
    };
    world.defaults().setObject("Name", Value("quiet"));
    auto loaded = load("Shouting");
    ASSERT_TRUE(loaded) << loaded.error().message;
    auto field = std::dynamic_pointer_cast<TextField>(loaded.value().at(0));
    EXPECT_EQ(field->stringValue(), "QUIET");
    world.defaults().setObject("Name", Value("louder"));
    EXPECT_EQ(field->stringValue(), "LOUDER");
    EXPECT_FALSE(field->binding("value")->setValue(Value("x")));

    auto unknown = load("Whispering");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error().message.find("no value transformer named Whispering"), std::string::npos);
    EXPECT_FALSE(load("Picturing"));
    ValueTransformer::resetRegistry();
}

// A display pattern puts the bound text into its sentence, after a transformer when there is one;
// no text shows no sentence, and a pattern without its one place for the text is refused.
TEST(TransformedBindingTest, ADisplayPatternPutsTheTextInItsSentence) {
    ControlsWorld world;
    InterfaceLoader::registerPlatformClasses(ClassRegistry::shared());
    ValueTransformer::setValueTransformer("Shouting", std::make_shared<Shouting>());
    struct Owner : Object {
    } owner;
    auto load = [&](const std::string& extra) {
        const std::string text = R"({"objects": [{"id": "f", "class": "TextField"}],
            "bindings": [{"object": "f", "binding": "value", "to": "values.Name", )" +
                                 extra + "}]}";
        return InterfaceLoader::loadText(text, owner, "t.json", ClassRegistry::shared(),
                                         UserDefaultsController::shared());
    };
    world.defaults().setObject("Name", Value("4.0"));
    auto loaded = load(R"("displayPattern": "Version %@")");
    ASSERT_TRUE(loaded) << loaded.error().message;
    auto field = std::dynamic_pointer_cast<TextField>(loaded.value().at(0));
    EXPECT_EQ(field->stringValue(), "Version 4.0");
    world.defaults().setObject("Name", Value(""));
    EXPECT_EQ(field->stringValue(), "");
    EXPECT_FALSE(field->binding("value")->setValue(Value("x"))) << "it only reads";

    world.defaults().setObject("Name", Value("quiet"));
    auto shouted = load(R"("transformer": "Shouting", "displayPattern": "[%@!]")");
    ASSERT_TRUE(shouted) << shouted.error().message;
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(shouted.value().at(0))->stringValue(), "[QUIET!]");

    for (const char* bad : {"Version", "%@ and %@"}) {
        auto refused = load(std::string(R"("displayPattern": ")") + bad + "\"");
        ASSERT_FALSE(refused) << bad;
        EXPECT_NE(refused.error().message.find("must hold %@ once"), std::string::npos) << refused.error().message;
    }
    ValueTransformer::resetRegistry();
}

}  // namespace
