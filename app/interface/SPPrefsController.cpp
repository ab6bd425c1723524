#include "app/interface/SPPrefsController.h"

#include "VXKit/foundation/VXSystemInfo.h"
#include "app/engine/SPApplicationHelpers.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/engine/SPShortcutIdentifiers.h"
#include "app/interface/ActionIconTransformer.h"
#include "app/interface/ActionNameTransformer.h"
#include "app/interface/SPAppCell.h"
#include "app/interface/SPLinks.h"
#include "app/interface/SPPrefsPanelController.h"
#include "app/interface/SPPrefsPopupsController.h"
#include "app/interface/SPPrefsSoftwareController.h"

#include "platform/events/Input.h"
#include "platform/foundation/Binding.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TitleBar.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::Value;

namespace {

// Pane identifier, title and toolbar place, in the toolbar's order; "prefs-General" has no
// toolbar item and shows only when it was the last pane used.
struct PaneEntry {
    const char* identifier;
    const char* title;
    const char* outlet;  // the interface file's view, or empty for a controller's pane
};
constexpr PaneEntry kPanes[] = {
    {"prefs-General", "General", "generalView"},
    {"prefs-Clicking", "Clicking", "clickingView"},
    {"prefs-Feedback", "Feedback", "feedbackView"},
    {"prefs-Popups", "Pop-up", ""},
    {"prefs-Panel", "Panel", ""},
    {"prefs-Apps", "Apps", "smartView"},
    {"prefs-Keyboard", "Keyboard", "keyboardView"},
    {"prefs-Advanced", "Advanced", "advancedView"},
    {"prefs-Software", "Software", ""},
};
constexpr const char* kToolbarOrder[] = {
    "prefs-Clicking", "prefs-Feedback", "prefs-Popups",   "prefs-Panel",
    "prefs-Apps",     "prefs-Keyboard", "prefs-Advanced", platform::Toolbar::kFlexibleSpaceItemIdentifier,
    "prefs-Software",
};
// The local domain's applications folder, where the open panel starts.
constexpr const char* kApplicationsFolder = "/Applications";
constexpr platform::EventFlags kOptionKey = platform::kEventFlagMaskAlternate;
// What registration compares of a shortcut: shift, control, option and command.
constexpr platform::EventFlags kRegisteredFlags = platform::kEventFlagMaskShortcutModifiers;

std::vector<std::string> soundNames(const char* list, std::vector<std::string> fixed) {
    const auto path = platform::Bundle::mainBundle().pathForResource("Sounds", "plist");
    if (!path) return fixed;
    auto sounds = platform::PropertyList::readFile(*path);
    if (!sounds) return fixed;
    if (const Value* names = sounds.value().find(list); names && names->asArray())
        for (const Value& name : *names->asArray())
            if (name.asString()) fixed.push_back(*name.asString());
    return fixed;
}

platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

}  // namespace

std::shared_ptr<SPPrefsController> SPPrefsController::make() {
    auto controller = std::make_shared<SPPrefsController>();
    controller->build();
    return controller;
}

SPPrefsController::SPPrefsController() = default;
SPPrefsController::~SPPrefsController() = default;

std::vector<std::string> SPPrefsController::shortcutIdentifiers() {
    return SPShortcutIdentifiers::shortcutIdentifiers();
}

std::vector<std::string> SPPrefsController::shortcutPrefsIdentifiers() {
    std::vector<std::string> keys;
    for (const std::string& identifier : shortcutIdentifiers())
        keys.push_back(prefsKeyForShortcutIdentifier(identifier));
    return keys;
}

std::string SPPrefsController::prefsKeyForShortcutIdentifier(std::string_view identifier) {
    return SPShortcutIdentifiers::prefsKeyForShortcutIdentifier(identifier);
}

std::optional<std::string> SPPrefsController::shortcutIdentifierRemovePrefix(std::string_view key) {
    return SPShortcutIdentifiers::shortcutIdentifierRemovePrefix(key);
}

bool SPPrefsController::keyIsFKey(uint16_t keyCode) { return SPShortcutIdentifiers::keyIsFKey(keyCode); }

void SPPrefsController::build() {
    // Titled, closable and miniaturisable: windows here are borderless, so the title bar is a view.
    auto window = std::make_shared<platform::Window>(Rect(0, 0, 500, 500));
    window->setTitle("Stillpress Preferences");
    window->setMovableByWindowBackground(true);
    toolbar_ = std::make_shared<platform::Toolbar>(kToolbarIdentifier);
    toolbar_->setDisplayMode(platform::Toolbar::DisplayMode::iconAndLabel);
    toolbar_->setDelegate(this);
    auto content = std::make_shared<platform::View>();
    frameView_ = std::make_shared<platform::ToolbarContainerView>(toolbar_, content);
    window->setContentView(platform::TitleBar::framed(*window, frameView_));
    setWindow(window);
    floatOnTopObserver_ = VXBlockObserver([this] { applyFloatOnTop(); });
    floatOnTopObserver_.observe(platform::UserDefaultsController::shared(),
                                SPPrefsKeyPath(SPPrefsKey::PrefsFloatOnTop));
    applyFloatOnTop();

    tabView_ = std::make_shared<platform::TabView>(content->bounds());
    tabView_->setAutoresizingMask(platform::View::widthSizable | platform::View::heightSizable);
    tabView_->setDelegate(this);
    content->addSubview(tabView_);

    softwareController_ = std::make_shared<SPPrefsSoftwareController>();
    softwareController_->setPrefsController(this);
    popupsPrefsController_ = std::make_shared<SPPrefsPopupsController>();
    popupsPrefsController_->setPrefsController(this);
    panelPrefsController_ = std::make_shared<SPPrefsPanelController>();
    panelPrefsController_->setPrefsController(this);

    // Later moves of the slider only: opening the window writes nothing.
    sensitivityObserver_ = VXBlockObserver([this] {
        const Value s = defaults().objectForKey(SPPrefsKeyName(SPPrefsKey::ResponsivenessSliderSetting));
        if (s.isNumber()) setSensitivity(*s.doubleValue());
    });
    sensitivityObserver_.observe(platform::UserDefaultsController::shared(),
                                 SPPrefsKeyPath(SPPrefsKey::ResponsivenessSliderSetting));

    clickSoundNames_ = soundNames("ClickSounds", {"(no sound)"});
    dragDropSoundNames_ = soundNames("DragDropSounds", {"(no sound)", "(same as click)"});

    if (SPEngine::hasSharedInstance())
        lastClickedObservation_ = SPEngine::sharedInstance().observe(
            "lastClickedPid",
            [this](const platform::Change& change) {
                if (change.isPrior) willChangeValueForKey("lastClickedAppId");
                else didChangeValueForKey("lastClickedAppId");
            },
            platform::ObservingOptions{.prior = true});
    hookUpNib();
}

void SPPrefsController::applyFloatOnTop() {
    if (platform::Window* w = window())
        w->setLevel(defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::PrefsFloatOnTop))
                        ? platform::WindowLevelKey::floating
                        : platform::WindowLevelKey::normal);
}

void SPPrefsController::hookUpNib() {
    auto loaded = platform::InterfaceLoader::loadNamed("Prefs", *this);
    if (!loaded) {
        platform::SystemLog::write(platform::SystemLog::Level::Error, "SPPrefsController: " + loaded.error().message);
        return;
    }
    topLevelObjects_ = std::move(loaded.value());
    // Before the panes' heights are taken: a long list of shortcuts makes its pane taller.
    setUpShortcuts();

    for (const PaneEntry& entry : kPanes) {
        std::shared_ptr<platform::View> view;
        if (*entry.outlet) {
            auto found = paneViews_.find(entry.outlet);
            if (found != paneViews_.end()) view = found->second;
        } else if (std::string_view(entry.identifier) == "prefs-Popups") {
            view = popupsPrefsController_->view();
        } else if (std::string_view(entry.identifier) == "prefs-Panel") {
            view = panelPrefsController_->view();
        } else {
            view = softwareController_->view();
        }
        if (!view) view = std::make_shared<platform::View>(Rect(0, 0, kWindowWidth, 100));
        Pane pane{entry.identifier, entry.title, view, nullptr, view->frame().height(), {}};
        for (const auto& subview : view->subviews())
            pane.subviewTops.push_back(view->frame().height() - subview->frame().maxY());
        pane.tabViewItem = std::make_shared<platform::TabViewItem>(pane.identifier, pane.title, view);
        tabView_->addTabViewItem(pane.tabViewItem);
        panels_.emplace(pane.identifier, std::move(pane));
    }

    const std::optional<std::string> last =
        defaults().stringForKey(SPPrefsKeyName(SPExtraPrefsKey::PrefsLastUsedPanel));
    const std::string first = last && panels_.count(*last) ? *last : std::string(kDefaultPane);
    tabView_->selectTabViewItemWithIdentifier(first);
    setUpTabs();
    toolbar_->setSelectedItemIdentifier(first);
}

void SPPrefsController::setUpTabs() {
    if (!toolbar_->items().empty()) return;
    size_t index = 0;
    for (const char* identifier : kToolbarOrder) toolbar_->insertItemWithItemIdentifier(identifier, index++);
    if (platform::TabViewItem* selected = tabView_->selectedTabViewItem()) didSelectTabViewItem(*tabView_, *selected);
}

std::vector<std::string> SPPrefsController::paneIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& [identifier, pane] : panels_) identifiers.push_back(identifier);
    return identifiers;
}

std::shared_ptr<platform::ToolbarItem> SPPrefsController::itemForItemIdentifier(platform::Toolbar&,
                                                                                const std::string& identifier, bool) {
    auto found = panels_.find(identifier);
    if (found == panels_.end()) return nullptr;
    auto item = std::make_shared<platform::ToolbarItem>(identifier);
    item->setLabel(found->second.title);
    item->setToolTip(found->second.title);
    item->setImage(platform::Image::named(identifier));
    item->setTag(static_cast<int64_t>(tabView_->indexOfTabViewItemWithIdentifier(identifier).value_or(0)));
    item->setAction([this](platform::Object* sender) { changePanes(sender); });
    return item;
}

void SPPrefsController::changePanes(platform::Object* sender) {
    auto* item = dynamic_cast<platform::ToolbarItem*>(sender);
    if (!item || item->tag() < 0) return;
    std::shared_ptr<platform::TabViewItem> tab = tabView_->tabViewItemAtIndex(static_cast<size_t>(item->tag()));
    if (!tab) return;
    tabView_->selectTabViewItemWithIdentifier(tab->identifier());
    defaults().setObject(SPPrefsKeyName(SPExtraPrefsKey::PrefsLastUsedPanel), Value(tab->identifier()));
}

void SPPrefsController::didSelectTabViewItem(platform::TabView&, platform::TabViewItem& item) {
    auto found = panels_.find(item.identifier());
    if (found == panels_.end()) return;
    const Pane& pane = found->second;
    const double height = pane.panelHeight;
    const auto& subviews = pane.view->subviews();
    for (size_t i = 0; i < subviews.size() && i < pane.subviewTops.size(); ++i)
        subviews[i]->setHidden(pane.subviewTops[i] + subviews[i]->frame().height() > height);
    setWindowContentHeight(height);
}

void SPPrefsController::setWindowContentHeight(double height) {
    platform::Window* w = window();
    if (!w) return;
    Rect frame = w->frame();
    // Everything above the panes: the title bar and, while it shows, the toolbar.
    const double above = frame.height() - frameView_->contentView()->frame().height();
    const double change = above + height - frame.height();
    frame.size.height += change;
    frame.origin.y -= change;
    frame.size.width = kWindowWidth;
    if (!w->isVisible()) {
        w->setFrame(frame);
        return;
    }
    platform::dispatch::asyncMain([weak = std::weak_ptr<platform::Object>(weak_from_this()), frame] {
        auto alive = std::static_pointer_cast<SPPrefsController>(weak.lock());
        if (alive && alive->window()) alive->window()->setFrame(frame, true);
    });
}

void SPPrefsController::showWindow() {
    if (platform::Window* w = window()) w->center();
    WindowController::showWindow();
}

void SPPrefsController::resetAdjustments() {
    for (SPPrefsKey key : {SPPrefsKey::MoveDistancePixels, SPPrefsKey::DwellDistancePixels})
        defaults().setObject(SPPrefsKeyName(key), Value(static_cast<float>(SPPrefsKeyRowOf(key).registered.number)));
}

std::optional<double> SPPrefsController::dwellTimeForSensitivity(double s) {
    if (!std::isfinite(s)) return std::nullopt;
    const SPPrefsRange slider = *SPPrefsKeyRowOf(SPPrefsKey::ResponsivenessSliderSetting).range;
    s = std::clamp(s, slider.minimum, slider.maximum);
    double dwell;
    if (s >= 0) {
        const double a = static_cast<double>(4.0f - static_cast<float>(s));
        dwell = 0.025 * a * a + (-0.265 * a + 0.845);
    } else {
        dwell = 0.1 * s + 0.185;
    }
    return std::max(dwell, SPPrefsKeyRowOf(SPPrefsKey::DwellTimeSeconds).range->minimum);
}

void SPPrefsController::setSensitivity(double s) {
    if (std::optional<double> dwell = dwellTimeForSensitivity(s))
        defaults().setObject(SPPrefsKeyName(SPPrefsKey::DwellTimeSeconds), Value(static_cast<float>(*dwell)));
}

std::optional<std::string> SPPrefsController::helpTopicForTag(int64_t tag) {
    static const char* const kTopics[] = {"prefs-software", "prefs-clicking", "prefs-general",
                                          "prefs-feedback", "prefs-popup",    "prefs-apps",
                                          "prefs-keyboard", "prefs-advanced", "prefs-panel"};
    if (tag < 0 || tag >= static_cast<int64_t>(std::size(kTopics))) return std::nullopt;
    return kTopics[tag];
}

void SPPrefsController::getHelp(int64_t tag) {
    if (std::optional<std::string> topic = helpTopicForTag(tag)) SPLinks::openHelpTopic(*topic);
    else SPLinks::openHelpLink();
}

std::optional<std::string> SPPrefsController::lastClickedAppId() const {
    if (!SPEngine::hasSharedInstance()) return std::nullopt;
    const platform::ProcessID pid = SPEngine::sharedInstance().lastClickedPid();
    if (pid == 0) return std::nullopt;
    return VXBundleIdentifierForPid(pid);
}

void SPPrefsController::addBundleIdentifier(const std::string& identifier) {
    if (!applicationsController_) return;
    const Value entry = Value::dictionary({{"bundleId", identifier}});
    if (!applicationsController_->contains(entry)) applicationsController_->addObject(entry);
}

void SPPrefsController::addApplication() {
    const platform::Application* application = platform::Application::shared();
    const platform::Event* event = application ? application->currentEvent() : nullptr;
    const platform::EventFlags flags = event ? event->flags() : platform::currentModifierFlags();
    if (flags & kOptionKey) {
        if (std::optional<std::string> last = lastClickedAppId()) {
            addBundleIdentifier(*last);
            return;
        }
    }
    if (openPanel_ && openPanel_->isShowing()) return;
    openPanel_ = std::make_unique<platform::OpenPanel>();
    openPanel_->setPrompt("Add");
    openPanel_->setAllowsMultipleSelection(true);
    openPanel_->setAllowedFileTypes({"app"});
    openPanel_->setDirectory(kApplicationsFolder);
    openPanel_->beginSheetModalForWindow(window(), [this](int result) {
        if (result == platform::OpenPanel::kOKButton) addApplicationsAtPaths(openPanel_->paths());
    });
}

void SPPrefsController::addApplicationsAtPaths(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::optional<std::string> identifier = platform::Workspace::shared().bundleIdentifierOfApplicationAtPath(path);
        if (!identifier || identifier->empty()) continue;
        if (SPBundleIdentifiersEqual(*identifier, SPOwnBundleIdentifier())) {
            platform::Alert::withMessage("Cannot Add Application", "", std::nullopt, std::nullopt,
                                         "Stillpress itself cannot be added to the application list.")
                .runModal();
            continue;
        }
        addBundleIdentifier(*identifier);
    }
}

bool SPPrefsController::shortcutRecorderCanRecord(platform::ShortcutRecorder& recorder,
                                                  const platform::ShortcutRecord& candidate) {
    // Compared as registration sees them: two records that differ only in flags it drops (fn,
    // caps lock, device bits) would register the same hot key.
    const auto registered = [](const platform::ShortcutRecord& r) {
        return std::make_pair(r.keyCode, r.modifierFlags & kRegisteredFlags);
    };
    for (const std::string& key : shortcutPrefsIdentifiers()) {
        if (key == recorder.settingsKey()) continue;
        std::optional<platform::ShortcutRecord> stored =
            platform::ShortcutRecord::fromValue(defaults().objectForKey(key));
        if (stored && registered(*stored) == registered(candidate)) return false;
    }
    return true;
}

bool SPPrefsController::shortcutRecorderAllowsAnyFlags(platform::ShortcutRecorder&, uint16_t keyCode) {
    return keyIsFKey(keyCode);
}

void SPPrefsController::setUpShortcuts() {
    if (!shortcutsView_) return;
    recorders_.clear();
    shortcutsView_->setItemPrototype(
        [this](const Value& identifier, size_t index) { return shortcutItem(identifier, index); });
    platform::Array identifiers;
    for (const std::string& identifier : shortcutIdentifiers()) identifiers.push_back(identifier);
    shortcutsView_->setContent(std::move(identifiers));
    fitShortcutsPane();
}

// A list longer than the pane has room for (identifiers a user's list appends, or names twice)
// grows the pane and its list, so that every row shows and can be reached; what lies above the
// list moves up with its top edge.
void SPPrefsController::fitShortcutsPane() {
    platform::View* pane = shortcutsView_->superview();
    const Rect list = shortcutsView_->frame();
    const double needed = static_cast<double>(shortcutsView_->numberOfItems()) * shortcutsView_->itemSize().height;
    const double growth = needed - list.height();
    if (!pane || growth <= 0) return;
    pane->setFrameSize(platform::Size{pane->frame().width(), pane->frame().height() + growth});
    for (const std::shared_ptr<platform::View>& view : pane->subviews())
        if (view != shortcutsView_ && view->frame().minY() >= list.maxY())
            view->setFrameOrigin(platform::Point{view->frame().minX(), view->frame().minY() + growth});
    shortcutsView_->setFrame(Rect(list.origin, platform::Size{list.width(), needed}));
}

std::shared_ptr<platform::View> SPPrefsController::shortcutItem(const Value& identifier, size_t index) {
    const platform::Size size = shortcutsView_->itemSize();
    auto item = std::make_shared<platform::View>(Rect(0, 0, size.width, size.height));
    const std::string name = identifier.asString() ? *identifier.asString() : std::string();
    auto icon = std::make_shared<platform::ImageView>(Rect(4, (size.height - 18) / 2, 36, 18));
    icon->setImage(ActionIconTransformer().transformedImage(identifier));
    item->addSubview(icon);
    auto label = std::make_shared<platform::TextField>(Rect(46, (size.height - 17) / 2, kRecorderX - 50, 17));
    const Value title = ActionNameTransformer().transformedValue(identifier);
    label->setStringValue(title.asString() ? *title.asString() : name);
    item->addSubview(label);
    // Every row has its recorder; a shortcut the list names twice shows twice, both recorders
    // bound to its one settings key.
    const std::string key = prefsKeyForShortcutIdentifier(name);
    auto recorder = std::make_shared<platform::ShortcutRecorder>(Rect(kRecorderX, (size.height - 25) / 2, 145, 25));
    recorder->setAutoresizingMask(platform::View::flexibleRightMargin);
    recorder->setDelegate(this);
    recorder->setSettingsKey(key);
    recorder->bind("value",
                   platform::Binding::toDefaults(platform::UserDefaultsController::shared(), SPPrefsKeyPath(key)));
    item->addSubview(recorder);
    recorders_.push_back(recorder);
    (void)index;
    return item;
}

platform::ShortcutRecorder* SPPrefsController::recorderForKey(std::string_view key) const {
    for (const auto& recorder : recorders_)
        if (recorder->settingsKey() == key) return recorder.get();
    return nullptr;
}

Value SPPrefsController::property(std::string_view key) const {
    auto strings = [](const std::vector<std::string>& names) {
        platform::Array array;
        for (const std::string& name : names) array.push_back(name);
        return Value(std::move(array));
    };
    if (key == "showWarning") return showWarning();
    if (key == "applicationsController.canRemove")
        return applicationsController_ && applicationsController_->canRemove();
    if (key == "lastClickedAppId") {
        std::optional<std::string> identifier = lastClickedAppId();
        return identifier ? Value(*identifier) : Value();
    }
    if (key == "appFilterOptions") return strings(appFilterOptions());
    if (key == "clickSoundNames") return strings(clickSoundNames_);
    if (key == "dragDropSoundNames") return strings(dragDropSoundNames_);
    return WindowController::property(key);
}

platform::Observable* SPPrefsController::observableForKey(std::string_view key) {
    if (key == "applicationsController") return applicationsController_.get();
    return WindowController::observableForKey(key);
}

bool SPPrefsController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    if (name == "shortcutsView") {
        shortcutsView_ = std::dynamic_pointer_cast<platform::CollectionView>(object);
        return shortcutsView_ != nullptr;
    }
    if (name == "applicationsTable") {
        auto table = std::dynamic_pointer_cast<platform::TableView>(object);
        if (!table) return false;
        table->setCell(std::make_unique<SPAppCell>());
        return true;
    }
    if (name == "applicationsController") {
        applicationsController_ = std::dynamic_pointer_cast<platform::ArrayController>(object);
        return applicationsController_ != nullptr;
    }
    for (const PaneEntry& entry : kPanes) {
        if (!*entry.outlet || name != entry.outlet) continue;
        auto view = std::dynamic_pointer_cast<platform::View>(object);
        if (!view) return false;
        paneViews_[entry.outlet] = std::move(view);
        return true;
    }
    return WindowController::setOutlet(name, std::move(object));
}

platform::Object::Action SPPrefsController::actionNamed(std::string_view selector) {
    if (selector == "resetAdjustments:") return [this](platform::Object*) { resetAdjustments(); };
    if (selector == "addApplication:") return [this](platform::Object*) { addApplication(); };
    if (selector == "getHelp:")
        return [this](platform::Object* sender) {
            auto* control = dynamic_cast<platform::Control*>(sender);
            getHelp(control ? control->tag() : -1);
        };
    return WindowController::actionNamed(selector);
}
