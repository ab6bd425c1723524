#include "VXKit/foundation/VXLoginItemsController.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXURLExtensions.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Application.h"

#include <filesystem>
#include <stdexcept>

using platform::URL;

namespace {
// It works on the session's login items.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::interface,
                                                              [] { VXLoginItemsController::destroySharedInstance(); }};

std::unique_ptr<VXLoginItemsController>& sharedSlot() {
    static std::unique_ptr<VXLoginItemsController> shared;
    return shared;
}

platform::LoginItemList* sessionList() {
    try {
        return &platform::LoginItemList::shared();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

// The same file by its standard spelling, or, for files that exist, through links.
bool isSameFile(const URL& item, const URL& wanted) {
    const std::optional<URL> standard = standardizedFileURL(item);
    if (!standard) return false;
    if (*standard == wanted) return true;
    std::error_code error;
    return std::filesystem::equivalent(*standard->filePath(), *wanted.filePath(), error) && !error;
}

}  // namespace

VXLoginItemsController& VXLoginItemsController::sharedInstance() {
    platform::assertMainThread();
    auto& shared = sharedSlot();
    if (!shared) shared = std::make_unique<VXLoginItemsController>(sessionList());
    return *shared;
}

void VXLoginItemsController::destroySharedInstance() { sharedSlot().reset(); }

VXLoginItemsController::VXLoginItemsController(platform::LoginItemList* loginItems) : loginItems_(loginItems) {
    if (!loginItems_) return;
    // The list may change on any thread; the switch's observers hear of it on the main thread.
    listObservation_ = loginItems_->observe(std::string(platform::LoginItemList::kItemsKey),
                                            [self = self_.weak()](const platform::Change&) {
                                                VXDispatchAsyncMain([self] {
                                                    VXLoginItemsController* controller = self.get();
                                                    if (!controller) return;
                                                    controller->willChangeValueForKey(kStartAtLoginKey);
                                                    controller->didChangeValueForKey(kStartAtLoginKey);
                                                });
                                            });
    terminateObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kWillTerminateNotification, nullptr,
        [this](const platform::Notification&) { cleanup(); });
}

VXLoginItemsController::~VXLoginItemsController() = default;

void VXLoginItemsController::cleanup() { listObservation_.invalidate(); }

std::optional<URL> VXLoginItemsController::mainBundleURL() {
    try {
        const auto own =
            platform::Workspace::shared().runningApplication(platform::ProcessInfo::shared().processIdentifier());
        if (own && own->bundlePath) return URL::fileURL(*own->bundlePath);
    } catch (const std::logic_error&) {
        // No session: the program has no bundle to start.
    }
    return std::nullopt;
}

std::vector<std::string> VXLoginItemsController::itemsResolvingTo(const URL& url) const {
    std::vector<std::string> matching;
    const std::optional<URL> wanted = standardizedFileURL(url);
    if (!loginItems_ || !wanted) return matching;
    for (const std::string& item : loginItems_->items()) {
        const std::optional<std::string> resolved = loginItems_->resolvedPath(item);
        if (resolved && isSameFile(URL::fileURL(*resolved), *wanted)) matching.push_back(item);
    }
    return matching;
}

bool VXLoginItemsController::startAtLoginWithURL(const URL& url) const { return !itemsResolvingTo(url).empty(); }

void VXLoginItemsController::setStartAtLogin(bool on, const URL& url) {
    platform::assertMainThread();
    if (!loginItems_) return;
    willChangeValueForKey(kStartAtLoginKey);
    const std::vector<std::string> items = itemsResolvingTo(url);
    if (on && items.empty()) {
        if (const auto wanted = standardizedFileURL(url)) loginItems_->addFirst(wanted->filePath()->string());
    } else if (!on) {
        // Every spelling of the bundle goes: one left behind would start it at login still and
        // turn the switch back on.
        for (const std::string& item : items) loginItems_->remove(item);
    }
    didChangeValueForKey(kStartAtLoginKey);
}

bool VXLoginItemsController::startAtLogin() const {
    platform::assertMainThread();
    const std::optional<URL> url = mainBundleURL();
    return url && startAtLoginWithURL(*url);
}

void VXLoginItemsController::setStartAtLogin(bool on) {
    platform::assertMainThread();
    if (const std::optional<URL> url = mainBundleURL()) setStartAtLogin(on, *url);
}
