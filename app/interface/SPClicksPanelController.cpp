#include "app/interface/SPClicksPanelController.h"

#include "VXKit/foundation/VXConfig.h"
#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXTimer.h"
#include "VXKit/foundation/VXUniversalMonitor.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPPrefs.h"
#include "app/engine/SPSelection.h"
#include "app/interface/SPNewClicksPanel.h"
#include "app/interface/SPNewClicksPanelButton.h"
#include "app/interface/SPStartupJournal.h"

#include "platform/events/EventMonitor.h"
#include "platform/foundation/Binding.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/AlphaAnimator.h"
#include "platform/ui/FrameAnimator.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <algorithm>
#include <set>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

constexpr const char* kOnOff = "On-Off";
constexpr const char* kLock = "Lock";
constexpr const char* kAutosaveName = "ClicksPanel";
constexpr double kFirstPlacementX = 20;
// A window never sized has no top edge to keep.
constexpr double kUnsizedHeight = 0.1;

platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

struct SizePreset {
    double above;  // the preset applies when "ClicksPanelSize" is greater than this
    Size button;
    double gap;
    double end;
};

constexpr SizePreset kSizePresets[] = {
    {0.9, {78, 52}, 21, 28},
    {0.6, {60, 40}, 15, 24},
    {0.3, {48, 32}, 12, 20},
};
constexpr SizePreset kSmallestPreset{0, {36, 24}, 9, 18};

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

struct ClassValues {
    double fadeInterval = 0;
    double opacity = 1;
};

ClassValues& classValues() {
    static ClassValues values;
    return values;
}

// The class's values are read when the class is first used in a run (the registry forgets its
// initialisations between sessions, so each run reads them afresh).
void initialiseClassOnce() {
    platform::ClassRegistry& registry = platform::ClassRegistry::shared();
    if (!registry.isRegistered(SPClicksPanelController::kClassName))
        registry.registerClass<SPClicksPanelController>(SPClicksPanelController::kClassName);
    registry.initialiseClass(SPClicksPanelController::kClassName);
}

}  // namespace

void SPClicksPanelController::initialize() {
    platform::assertMainThread();
    // Single precision, as stored.
    classValues().fadeInterval = defaults().floatForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelFadeInterval));
    // Within the range the preferences offer: a panel at 0 could not be seen, yet would still
    // stand under the pointer.
    classValues().opacity = static_cast<float>(SPPrefs::numberValue(SPPrefsKey::ClicksPanelOpacity2));
}

double SPClicksPanelController::fadeInterval() { return classValues().fadeInterval; }
double SPClicksPanelController::opacity() { return classValues().opacity; }

SPClicksPanelController::SPClicksPanelController() {
    initialiseClassOnce();
    auto panel = std::make_shared<SPNewClicksPanel>();
    panel->setTitle("");
    panel->setDelegate(this);
    setWindow(panel);
    frameAnimator_ = std::make_unique<platform::FrameAnimator>(*panel);
    if (SPEngine::hasSharedInstance()) engine_ = &SPEngine::sharedInstance();

    mouseMovedMonitor_ = VXUniversalMonitor::monitorWithMask(platform::eventMaskBit(platform::kEventMouseMoved),
                                                             [this] { handleMouseMovement(false); });
    observers_.push_back(SPObservePrefsKeys({SPPrefsKey::AutoClickOn}, [this] { openSwallowWindowAfterSwitchOn(); }));
    mouseDownMonitor_ = platform::EventMonitor::addLocalMonitor(
        platform::eventMaskBit(platform::kEventLeftMouseDown),
        [this](platform::EventRef event) { return swallow_ ? nullptr : event; });

    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    auto frameChanged = [this](const platform::Notification&) { publishFrameToEngine(); };
    windowMoved_ = centre.addObserver(platform::Window::kDidMoveNotification, panel.get(), frameChanged);
    windowResized_ = centre.addObserver(platform::Window::kDidResizeNotification, panel.get(), frameChanged);

    panel->setOpaque(false);
    panel->setAlphaValue(0);
    fadePanelOut();

    observers_.push_back(SPObservePrefsKeys({SPPrefsKey::ClicksPanelShown, SPPrefsKey::ClicksPanelStyle,
                                             SPPrefsKey::ClicksPanelClicks, SPPrefsKey::ClicksPanelSize},
                                            [this] { rebuild(); }));
    observers_.push_back(SPObservePrefsKeys({SPPrefsKey::ClicksPanelAutoHide}, [this] {
        if (defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelShown))) showWindow();
    }));
    observers_.push_back(SPObservePrefsKeys({SPPrefsKey::AutoClickOn}, [this] { shrinkToOnOffWhileOff(); }));
    SPStartupJournal::record("clicks panel made");
}

SPClicksPanelController::~SPClicksPanelController() {
    frameAnimator_.reset();
    observers_.clear();
    entryBindings_.clear();
    if (engine_ && SPEngine::hasSharedInstance()) engine_->setClicksPanelFrame(std::nullopt);
    panel().setDelegate(nullptr);
}

SPNewClicksPanel& SPClicksPanelController::panel() const {
    platform::assertMainThread();
    // Given at construction and never replaced.
    return static_cast<SPNewClicksPanel&>(*const_cast<SPClicksPanelController*>(this)->window());
}

bool SPClicksPanelController::isRow() const {
    return defaults().integerForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelStyle)) == 1;
}

void SPClicksPanelController::updateSizes() {
    platform::assertMainThread();
    // A single-precision setting, widened before it meets the double thresholds.
    const double size = defaults().floatForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelSize));
    const SizePreset* preset = &kSmallestPreset;
    for (const SizePreset& candidate : kSizePresets) {
        if (size > candidate.above) {
            preset = &candidate;
            break;
        }
    }
    buttonSize_ = preset->button;
    gap_ = preset->gap;
    end_ = preset->end;
}

std::vector<std::string> SPClicksPanelController::stripNames(const platform::Array& chosen) {
    platform::assertMainThread();
    std::vector<std::string> names{kOnOff};
    // A button can stand in one place only: a name given twice (On-Off among them, which is
    // always first) keeps its first place, or the strip would get an empty slot and the button
    // would move to the later one.
    std::set<std::string> seen{kOnOff};
    bool clickGroupStarted = false, toggleGroupStarted = false;
    for (const platform::Value& value : chosen) {
        const std::string* name = value.asString();
        if (!name || seen.count(*name)) continue;
        if (!clickGroupStarted && isOneOf(*name, {"Click", "Double-Click", "Triple-Click", "Drag"})) {
            names.emplace_back();
            clickGroupStarted = true;
        }
        if (!toggleGroupStarted && isOneOf(*name, {"ToggleCommand", "ToggleControl", "ToggleOption", "ToggleShift"})) {
            names.emplace_back();
            toggleGroupStarted = true;
        } else if (!clickGroupStarted && !toggleGroupStarted) {
            // Anything else joins only after a group has begun.
            continue;
        }
        if (*name == kLock) names.emplace_back();
        names.push_back(*name);
        seen.insert(*name);
    }
    return names;
}

void SPClicksPanelController::rebuild() {
    if (!defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelShown))) {
        close();
        return;
    }
    updateSizes();
    const std::vector<std::string> names =
        stripNames(defaults().arrayForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelClicks)).value_or(platform::Array{}));
    std::vector<Control> controls;
    for (const std::string& name : names) {
        if (name.empty()) {
            controls.push_back(nullptr);
        } else if (auto cached = buttonCache_.find(name); cached != buttonCache_.end()) {
            controls.push_back(cached->second);
        } else if (Control made = generateButtonForName(name)) {
            controls.push_back(std::move(made));
        }
    }
    onOffButton_ = buttonNamed(kOnOff);
    lockButton_ = buttonNamed(kLock);
    configurePanelWithControls(controls);

    SPNewClicksPanel& window = panel();
    if (!defaults().boolForKey(SPPrefsKeyName(SPExtraPrefsKey::ClicksPanelHasBeenShown))) {
        const std::vector<platform::Screen> screens = platform::ScreenList::current();
        if (!screens.empty()) {
            // Within the visible frame, which need not start at the screen's corner (a dock at
            // the left or the bottom).
            const Rect visible = screens.front().visibleFrame;
            const Rect centred = VXRectCentredInSize(window.frame().size, visible.size);
            window.setFrameOrigin({visible.minX() + kFirstPlacementX, visible.minY() + centred.minY()});
        }
    }
    defaults().setBool(SPPrefsKeyName(SPExtraPrefsKey::ClicksPanelHasBeenShown), true);
    if (!frameAutosave_) {
        frameAutosave_ = std::make_unique<platform::WindowFrameAutosave>(window, kAutosaveName);
        if (!frameAutosave_->restore()) frameAutosave_->save();
    }
    showWindow();
    learnButtonsUnderPointer();
}

SPClicksPanelController::Control SPClicksPanelController::generateButtonForName(const std::string& name) {
    platform::assertMainThread();
    SPTriggerable* entry = engine_ ? engine_->entryNamed(name) : nullptr;
    if (!entry) return nullptr;
    Control button = panel().buttonWithFrame(Rect(Point{}, buttonSize_));
    const platform::Dictionary icons = VXConfig::dictionaryWithConfigName("DisplayIcons");
    const auto icon = icons.find(name);
    const std::string* imageName = icon != icons.end() ? icon->second.asString() : nullptr;
    button->setImage(platform::Image::named(imageName ? *imageName : name));
    button->setAction([this](platform::Object* sender) { panelButtonPressed(sender); });
    if (name != kOnOff)
        button->bind("enabled", platform::Binding::toDefaults(platform::UserDefaultsController::shared(),
                                                              SPPrefsKeyPath(SPPrefsKey::AutoClickOn)));
    if (auto* selection = dynamic_cast<SPSelection*>(entry)) {
        entryBindings_.push_back(selection->bindToButton(*button));
    } else {
        // A plain action (a drag toggle, fn): each press triggers it and the button stays off.
        button->setStateAction([entry, raw = button.get()](bool) {
            entry->performTriggeredAction();
            raw->setState(false);
        });
    }
    buttonCache_.emplace(name, button);
    return button;
}

SPNewClicksPanelButton* SPClicksPanelController::buttonNamed(const std::string& name) const {
    platform::assertMainThread();
    auto it = buttonCache_.find(name);
    return it == buttonCache_.end() ? nullptr : it->second.get();
}

void SPClicksPanelController::configurePanelWithControls(const std::vector<Control>& controls) {
    platform::assertMainThread();
    SPNewClicksPanel& window = panel();
    const double c = VXPopupWindow::classicStyle() ? 1 : 0;
    const bool row = isRow();
    const Rect oldFrame = window.frame();
    const Rect content = oldFrame;  // borderless: the frame is the content rectangle

    platform::View& contentView = *window.contentView();
    const std::vector<std::shared_ptr<platform::View>> old = contentView.subviews();
    for (const auto& view : old) {
        view->removeAllTrackingAreas();
        view->removeFromSuperview();
    }

    double length = 2 * end_;
    for (const Control& control : controls) {
        if (!control) {
            length += gap_;
            continue;
        }
        control->setFrameSize(buttonSize_);
        SPNewClicksPanelButton* button = control.get();
        control->addTrackingArea(platform::TrackingArea{control->bounds(), [this, button] { mouseEntered(*button); },
                                                        [this, button] { mouseExited(*button); }});
        length += row ? buttonSize_.width : buttonSize_.height;
    }

    frameAnimator_->stop();
    window.orderOut();
    Rect frame(content.origin,
               row ? Size{length, buttonSize_.height + 2 * c} : Size{buttonSize_.width + 2 * c, length});
    if (oldFrame.height() >= kUnsizedHeight) frame.origin.y = oldFrame.maxY() - frame.height();
    fullLength_ = length;
    window.setFrame(frame);

    double p = row ? end_ : length - end_;
    const double side = c;
    for (const Control& control : controls) {
        if (!control) {
            p += row ? gap_ : -gap_;
            continue;
        }
        if (row) {
            control->setFrameOrigin({p, side});
            p += control->frame().width();
        } else {
            p -= control->frame().height();
            control->setFrameOrigin({side, p});
        }
        contentView.addSubview(control);
    }
    window.resetBorder();
    window.orderFront();
}

void SPClicksPanelController::learnButtonsUnderPointer() {
    // The buttons' new areas take their first state silently: what lies under the pointer after
    // a rebuild is learnt from the strip itself, as if the pointer had left and entered buttons.
    const bool wasOnOnOff = onOffButton_ && buttonsUnderPointer_.count(onOffButton_);
    buttonsUnderPointer_.clear();
    for (const auto& view : panel().contentView()->subviews()) {
        auto* button = dynamic_cast<SPNewClicksPanelButton*>(view.get());
        if (button && VXMouseIsInView(button)) buttonsUnderPointer_.insert(button);
    }
    updateMouseInPanel();
    const bool isOnOnOff = onOffButton_ && buttonsUnderPointer_.count(onOffButton_);
    if (engine_ && isOnOnOff != wasOnOnOff) engine_->setMouseInActivationArea(isOnOnOff);
}

void SPClicksPanelController::fadePanelIn() {
    platform::assertMainThread();
    if (hide_) panel().animateAlphaValue(opacity(), platform::AlphaAnimator::kDefaultDuration);
    setHidden(false);
}

void SPClicksPanelController::fadePanelOut() {
    platform::assertMainThread();
    if (!hide_) panel().animateAlphaValue(0, platform::AlphaAnimator::kDefaultDuration);
    setHidden(true);
}

void SPClicksPanelController::setHidden(bool hidden) {
    hide_ = hidden;
    // A panel faded out cannot be seen: what the user rests on is what lies beneath it, so it
    // lets presses through and takes no dwell.
    panel().setIgnoresMouseEvents(hidden);
    publishFrameToEngine();
}

void SPClicksPanelController::handleMouseMovement(bool force) {
    platform::assertMainThread();
    if (!defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelShown))) return;
    const double margin = buttonSize_.width;
    const Rect near = panel().frame().insetBy(-margin, -margin);
    const VXPoint pointer = VXPoint::currentUnflippedMouseLocation();
    if (force || !defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelAutoHide)) ||
        near.contains({pointer.x(), pointer.y()})) {
        fadePanelIn();
        fadeTimer_.reset();
        return;
    }
    if (hide_ || (fadeTimer_ && fadeTimer_->isValid())) return;
    fadeTimer_ = VXTimer::scheduledTimerWithTimeInterval(
        fadeInterval(),
        [self = self_.weak()] {
            if (SPClicksPanelController* controller = self.get()) controller->fadePanelOut();
        },
        false);
}

void SPClicksPanelController::panelButtonPressed(platform::Object* sender) {
    platform::assertMainThread();
    if (sender && sender == onOffButton_) {
        lastClickTime_ = platform::Clock::current().now();
        return;
    }
    if (engine_) engine_->turnStillpressOnFromPanel();
}

void SPClicksPanelController::showWindow() {
    platform::assertMainThread();
    WindowController::showWindow();
    publishFrameToEngine();
    handleMouseMovement(true);
    handleMouseMovement(false);
}

void SPClicksPanelController::windowWillClose(platform::Window&) {
    platform::assertMainThread();
    fadePanelOut();
    if (engine_) engine_->setClicksPanelFrame(std::nullopt);
}

void SPClicksPanelController::publishFrameToEngine() {
    if (!engine_) return;
    SPNewClicksPanel& window = panel();
    // Only a panel the user can see takes dwells.
    if (window.isVisible() && !hide_) engine_->setClicksPanelFrame(window.frame());
    else engine_->setClicksPanelFrame(std::nullopt);
}

// The pointer is in the panel while it is over any of its buttons: the entries and exits of
// neighbouring buttons may come in either order.
void SPClicksPanelController::mouseEntered(SPNewClicksPanelButton& button) {
    platform::assertMainThread();
    buttonsUnderPointer_.insert(&button);
    updateMouseInPanel();
    if (engine_ && &button == onOffButton_ && !engine_->mouseInActivationArea())
        engine_->setMouseInActivationArea(true);
    panel().display();
}

void SPClicksPanelController::mouseExited(SPNewClicksPanelButton& button) {
    platform::assertMainThread();
    buttonsUnderPointer_.erase(&button);
    updateMouseInPanel();
    if (engine_ && &button == onOffButton_ && engine_->mouseInActivationArea())
        engine_->setMouseInActivationArea(false);
    panel().display();
}

void SPClicksPanelController::updateMouseInPanel() {
    if (!engine_) return;
    const bool in = !buttonsUnderPointer_.empty();
    if (engine_->mouseInPanel() != in) engine_->setMouseInPanel(in);
}

void SPClicksPanelController::shrinkToOnOffWhileOff() {
    VXDispatchAsyncMain([self = self_.weak()] {
        SPClicksPanelController* controller = self.get();
        if (!controller) return;
        SPNewClicksPanel& window = controller->panel();
        const bool row = controller->isRow();
        const double onOffLength = row ? controller->buttonSize_.width : controller->buttonSize_.height;
        const double length = defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::AutoClickOn))
                                  ? controller->fullLength_
                                  : 2 * controller->end_ + onOffLength;
        Rect frame = window.frame();
        if (row) {
            frame.size.width = length;
        } else {
            frame.origin.y = frame.maxY() - length;
            frame.size.height = length;
        }
        // Only the resize at start is not animated.
        if (controller->firstResize_) {
            controller->frameAnimator_->stop();
            window.setFrame(frame, true);
        } else {
            controller->frameAnimator_->animate(frame);
        }
        controller->firstResize_ = false;
    });
}

void SPClicksPanelController::openSwallowWindowAfterSwitchOn() {
    if (!defaults().boolForKey(SPPrefsKeyName(SPPrefsKey::AutoClickOn)) || !VXMouseIsInView(onOffButton_)) return;
    VXDispatchAsyncMain([self = self_.weak()] {
        SPClicksPanelController* controller = self.get();
        if (!controller) return;
        const platform::TimePoint now = platform::Clock::current().now();
        // The switch came from an On-Off press, which must not lose the next press.
        if (controller->lastClickTime_ && now - *controller->lastClickTime_ < kOwnPressInterval) return;
        controller->swallow_ = true;
        // Only the window of the latest switch-on closes it: an earlier one's end must not cut
        // a later window short.
        const uint64_t generation = ++controller->swallowGeneration_;
        VXDispatchAfterMain(
            [self, generation] {
                SPClicksPanelController* c = self.get();
                if (c && c->swallowGeneration_ == generation) c->swallow_ = false;
            },
            kSwallowInterval);
    });
}
