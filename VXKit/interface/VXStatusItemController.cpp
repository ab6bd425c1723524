#include "VXKit/interface/VXStatusItemController.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXLog.h"
#include "VXKit/foundation/VXPlaceholderText.h"
#include "VXKit/interface/VXStatusBubbleWindow.h"
#include "VXKit/interface/VXStatusItemView.h"
#include "VXKit/interface/VXWindowAdditions.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StatusBar.h"

#include <cmath>

using namespace platform;

namespace {
// It holds the application's delegate and the session's status item.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::application,
                                                              [] { VXStatusItemController::destroySharedInstance(); }};

std::unique_ptr<VXStatusItemController>& sharedSlot() {
    static std::unique_ptr<VXStatusItemController> shared;
    return shared;
}

std::string applicationName() {
    const Value name = Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleName");
    const std::string* text = name.asString();
    return text ? *text : std::string();
}

}  // namespace

VXStatusItemController& VXStatusItemController::sharedInstance() {
    platform::assertMainThread();
    auto& shared = sharedSlot();
    if (!shared) shared = std::make_unique<VXStatusItemController>();
    return *shared;
}

bool VXStatusItemController::hasSharedInstance() { return sharedSlot() != nullptr; }

void VXStatusItemController::destroySharedInstance() { sharedSlot().reset(); }

VXStatusItemController::VXStatusItemController() {
    const Value className = Bundle::mainBundle().objectForInfoDictionaryKey(kDelegateClassKey);
    if (const std::string* name = className.asString()) {
        delegateObject_ = ClassRegistry::shared().make(*name);
        delegate_ = dynamic_cast<VXStatusItemControllerDelegate*>(delegateObject_.get());
        if (!delegateObject_) VXLogError("no class named " + *name + " for the status item's delegate");
        else if (!delegate_) VXLogError(*name + " is no status item delegate");
    } else {
        VXLogError(std::string("Info.plist names no ") + kDelegateClassKey);
    }
    displayStatusIcon();
    auto changed = [this](const Change& change) { observeValueForKeyPath(change); };
    enabledObservation_ = observe("enabled", changed);
    readyObservation_ = observe("ready", changed);
    observePrefsKey(kHideIconKey);
    temporarilyObservation_ = observe("temporarilyInMenu", changed);
}

VXStatusItemController::~VXStatusItemController() {
    stopObservingPrefsKeys();
    if (statusItem_) {
        statusItem_->removeAllTrackingAreas();
        StatusBar::system().removeStatusItem(*statusItem_);
    }
    if (statusMenu_ && statusMenu_->delegate() == this) statusMenu_->setDelegate(nullptr);
    if (statusWindow_ && statusWindow_->delegate() == this) statusWindow_->setDelegate(nullptr);
}

std::optional<Image> VXStatusItemController::statusImageWithColor(Color color) const {
    platform::assertMainThread();
    if (!delegate_) return std::nullopt;
    const Size size = delegate_->statusItemImageSize();
    if (!(size.width > 0 && size.height > 0)) return std::nullopt;
    std::optional<Image> image = delegate_->statusItemImage();
    if (!image || !image->isValid()) return std::nullopt;
    Image tinted = image->recolored(color);
    tinted.setSize(size);
    return tinted;
}

void VXStatusItemController::updateImage() {
    platform::assertMainThread();
    if (!statusItem_) return;
    if (StatusBarButton* button = statusItem_->button()) button->setAppearsDisabled(!enabled_);
    else if (view_) view_->setNeedsDisplay();
}

double VXStatusItemController::itemLength() const {
    if (delegate_) {
        if (const std::optional<double> width = delegate_->statusItemWidth()) return *width;
        return delegate_->statusItemImageSize().width + 6;
    }
    return StatusItem::kSquareLength;
}

void VXStatusItemController::addStatusIcon() {
    platform::assertMainThread();
    if (statusItem_) return;
    ++iconGeneration_;
    statusItem_ = StatusBar::system().statusItemWithLength(itemLength());
    statusItem_->setImage(statusImageWithColor(defaultColor()));
    if (StatusBarButton* button = statusItem_->button()) {
        statusItem_->setHighlightMode(true);
        button->setImageIsTemplate(true);
        button->sendActionOn(eventMaskBit(kEventLeftMouseDown) | eventMaskBit(kEventRightMouseDown));
        button->setAction([self = self_.weak()](StatusBarButton&) {
            VXStatusItemController* controller = self.get();
            if (!controller) return;
            const Application* app = Application::shared();
            const Event* event = app ? app->currentEvent() : nullptr;
            if (event) controller->statusButtonClicked(*event);
            else controller->doLeftClickAction();
        });
    } else {
        view_ = std::make_shared<VXStatusItemView>(*this);
        statusItem_->setView(view_);
    }
    // Tracking rectangles are in the item's own coordinates: its bounds, not its frame.
    const Rect bounds(0, 0, statusItem_->effectiveLength(), StatusBar::system().thickness());
    statusItem_->addTrackingArea({bounds,
                                  [self = self_.weak()] {
                                      if (VXStatusItemController* controller = self.get()) controller->mouseEntered();
                                  },
                                  [self = self_.weak()] {
                                      if (VXStatusItemController* controller = self.get()) controller->mouseExited();
                                  }});
    canOpenMenu_ = true;
    updateImage();
    post(kIconDidChangeNotification);
}

void VXStatusItemController::removeStatusIcon() {
    platform::assertMainThread();
    if (!statusItem_) return;
    ++iconGeneration_;
    // The item's tracking ends silently; the delegate must still hear that the pointer left.
    if (pointerInside_) mouseExited();
    const std::shared_ptr<StatusItem> item = std::move(statusItem_);
    item->removeAllTrackingAreas();
    StatusBar::system().removeStatusItem(*item);
    view_.reset();
    canOpenMenu_ = false;
    post(kIconDidChangeNotification);
}

platform::Window* VXStatusItemController::statusItemWindow() const {
    platform::assertMainThread();
    return statusItem_ ? &statusItem_->window() : nullptr;
}

void VXStatusItemController::displayStatusIcon() {
    platform::assertMainThread();
    if (iconVisible() || temporarilyInMenu_) addStatusIcon();
    else removeStatusIcon();
}

void VXStatusItemController::observeValueForKeyPath(const Change& change) {
    displayStatusIcon();
    if (change.keyPath.ends_with(kHideIconKey) && !iconVisible()) iconWasHidden();
    updateImage();
}

void VXStatusItemController::iconWasHidden() {
    if (delegate_ && delegate_->statusItemSuppressRestoreInstructions()) return;
    const bool windowWasOpen = statusWindow_ && menuIsOpen_;
    closeAttachedWindow();
    // Not inside the settings notice, which runs inside the icon's own click: the click and the
    // notice finish first, then the alert runs.
    VXDispatchAsyncMain([self = self_.weak(), windowWasOpen] {
        VXStatusItemController* controller = self.get();
        if (!controller) return;
        VXStatusItemControllerDelegate* delegate = controller->delegate_;
        const bool restoreButton = !(delegate && delegate->statusItemHideRestoreButton());
        Alert alert = Alert::withMessage(localized("Icon Hidden"), localized("OK"),
                                         restoreButton ? std::optional(localized("Restore Now")) : std::nullopt,
                                         std::nullopt, controller->informativeString());
        if (delegate) delegate->statusItemWillBeginModalDialog();
        const int response = alert.runModal();
        if (!self.get()) return;
        if (delegate) delegate->statusItemDidEndModalDialog();
        if (response == Alert::kAlternateReturn)
            VXDispatchAsyncMain([self, windowWasOpen] {
                VXStatusItemController* shown = self.get();
                if (!shown) return;
                shown->setIconVisible(true);
                if (windowWasOpen) shown->openAttachedWindow();
            });
    });
}

void VXStatusItemController::opening() {
    menuIsOpen_ = true;
    canOpenMenu_ = false;
    updateImage();
}

void VXStatusItemController::closing() {
    menuIsOpen_ = false;
    updateImage();
    setTemporarilyInMenu(false);
    const uint64_t generation = iconGeneration_;
    VXDispatchAfterMain(
        [self = self_.weak(), generation] {
            VXStatusItemController* controller = self.get();
            // An icon removed (or made anew) meanwhile keeps its own state.
            if (controller && controller->iconGeneration_ == generation && controller->statusItem_)
                controller->canOpenMenu_ = true;
        },
        kReopenDelay);
}

void VXStatusItemController::menuWillOpen(Menu&) { opening(); }

void VXStatusItemController::menuDidClose(Menu&) { closing(); }

void VXStatusItemController::attachMenu(std::shared_ptr<Menu> menu) {
    platform::assertMainThread();
    statusMenu_ = std::move(menu);
    if (statusMenu_) statusMenu_->setDelegate(this);
}

void VXStatusItemController::attachWindow(std::shared_ptr<VXStatusBubbleWindow> window) {
    platform::assertMainThread();
    if (statusWindow_ && statusWindow_->delegate() == this) statusWindow_->setDelegate(nullptr);
    statusWindow_ = std::move(window);
    if (!statusWindow_) return;
    statusWindow_->reattach();
    statusWindow_->setDelegate(this);
    VXWindowAdditions::prepareFadeAnimation(*statusWindow_);
}

void VXStatusItemController::showAttachedMenu(bool force) {
    platform::assertMainThread();
    if (override_ || !ready_) return;
    if (!force && (menuIsOpen_ || !canOpenMenu_)) return;
    if (statusMenu_) {
        if (!statusItem_) return;
        // Both stay alive while the menu tracks, whatever its items do to them.
        const std::shared_ptr<StatusItem> item = statusItem_;
        const std::shared_ptr<Menu> menu = statusMenu_;
        item->popUpMenu(*menu);
    } else if (statusWindow_) {
        if (menuIsOpen_) closeAttachedWindow();
        else openAttachedWindow();
    }
}

void VXStatusItemController::openAttachedWindow() {
    platform::assertMainThread();
    if (!statusWindow_) return;
    statusWindow_->center();
    statusWindow_->animateAlphaValue(1.0, kWindowFadeIn);
    opening();
    statusWindow_->makeKeyAndOrderFront();
}

void VXStatusItemController::closeAttachedWindow() {
    platform::assertMainThread();
    if (!menuIsOpen_ || !statusWindow_) return;
    closing();
    statusWindow_->animateAlphaValue(0.0, kWindowFadeOut);
}

void VXStatusItemController::closeIfNotSticky() {
    platform::assertMainThread();
    if (!sticky_) closeAttachedWindow();
}

void VXStatusItemController::windowDidResignKey(Window& window) {
    if (statusWindow_ && &window == statusWindow_.get()) closeIfNotSticky();
}

void VXStatusItemController::post(const char* name) { NotificationCenter::defaultCenter().post(name, this); }

void VXStatusItemController::doLeftClickAction() {
    platform::assertMainThread();
    post(kClickedNotification);
    showAttachedMenu(true);
}

void VXStatusItemController::doRightClickAction() {
    platform::assertMainThread();
    post(kClickedNotification);
    post(kRightClickedNotification);
    if (delegate_ && delegate_->statusItemOpenMenuOnRightClick()) showAttachedMenu(true);
}

void VXStatusItemController::doAlternateAction() {
    platform::assertMainThread();
    post(kClickedNotification);
    if (delegate_ && delegate_->statusItemHideOnAltClick()) setIconVisible(false);
}

void VXStatusItemController::statusButtonClicked(const Event& event) {
    platform::assertMainThread();
    const EventFlags flags = event.flags();
    if (flags & kEventFlagMaskAlternate) doAlternateAction();
    else if ((flags & kEventFlagMaskControl) || event.type() == kEventRightMouseDown) doRightClickAction();
    else doLeftClickAction();
}

bool VXStatusItemController::iconVisible() const { return !UserDefaults::standard().boolForKey(kHideIconKey); }

void VXStatusItemController::setIconVisible(bool visible) {
    platform::assertMainThread();
    willChangeValueForKey("iconVisible");
    UserDefaults::standard().setBool(kHideIconKey, !visible);
    didChangeValueForKey("iconVisible");
}

std::string VXStatusItemController::informativeString() const {
    platform::assertMainThread();
    if (delegate_)
        if (std::optional<std::string> text = delegate_->statusItemRestoreInstructions()) return *text;
    return VXFillPlaceholders(
        localized(
            "To restore %@ to the menu bar, click its icon in Launchpad or the Dock, or double-click it in Finder."),
        {applicationName()});
}

void VXStatusItemController::mouseEntered() {
    pointerInside_ = true;
    if (delegate_) delegate_->mouseEnteredStatusItem();
}

void VXStatusItemController::mouseExited() {
    pointerInside_ = false;
    if (delegate_) delegate_->mouseExitedStatusItem();
}

void VXStatusItemController::drawInRect(Graphics& g, const Rect& rect) const {
    platform::assertMainThread();
    if (menuIsOpen_) {
        g.setFillColor({0.2, 0.4, 0.9, 1.0});
        g.fillRect(rect);
    }
    const Color color = ready_ && enabled_ ? (menuIsOpen_ ? highlightColor() : defaultColor()) : disabledColor();
    const std::optional<Image> icon = statusImageWithColor(color);
    if (!icon) return;
    const Size size = icon->size();
    const Rect place(std::round(rect.midX() - size.width / 2), std::round(rect.midY() - size.height / 2),
                     std::round(size.width), std::round(size.height));
    g.drawImage(*icon, place);
}

// The kit's strings table has no translations yet: a key reads as itself.
std::string VXStatusItemController::localized(const std::string& key) { return key; }
