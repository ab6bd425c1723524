#include "VXKit/services/VXStartAtLoginController.h"

#include "VXKit/foundation/VXLog.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ServiceManagement.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"

#include <filesystem>

namespace {

struct HelperIdentity {
    bool read = false;
    std::optional<std::string> bundleIdentifier;
};

HelperIdentity& helperIdentity() {
    static HelperIdentity identity;
    return identity;
}

// The helper application's bundle identifier from its Contents/Info.plist, nullopt when the
// helper is missing or names none.
std::optional<std::string> readHelperBundleIdentifier() {
    const std::filesystem::path contents =
        platform::Bundle::mainBundle().resourcesPath() / VXStartAtLoginController::kHelperPath / "Contents";
    std::error_code error;
    if (!std::filesystem::is_regular_file(contents / "Info.plist", error)) return std::nullopt;
    std::string identifier = platform::Bundle(contents).bundleIdentifier();
    if (identifier.empty()) return std::nullopt;
    return identifier;
}

}  // namespace

VXStartAtLoginController::VXStartAtLoginController() {
    HelperIdentity& identity = helperIdentity();
    if (identity.read) return;
    identity.bundleIdentifier = readHelperBundleIdentifier();
    identity.read = true;
}

void VXStartAtLoginController::setStartAtLogin(bool startAtLogin) {
    platform::assertMainThread();
    platform::UserDefaults::standard().setBool(kStartAtLoginKey, startAtLogin);
    const auto identifier = helperBundleIdentifier();
    if (!identifier) return;
    if (!platform::SMLoginItemSetEnabled(*identifier, startAtLogin))
        VXLogError("SMLoginItemSetEnabled setting " + *identifier + " to " + (startAtLogin ? "1" : "0") + " failed.");
}

bool VXStartAtLoginController::startAtLogin() const {
    platform::assertMainThread();
    const auto identifier = helperBundleIdentifier();
    return identifier && bundleIDExistsAsLoginItem(*identifier);
}

bool VXStartAtLoginController::bundleIDExistsAsLoginItem(std::string_view bundleIdentifier) {
    platform::assertMainThread();
    for (const platform::Value& job : platform::SMCopyAllJobDictionaries(platform::LaunchDomain::User)) {
        const platform::Value* label = job.find("Label");
        if (!label || !label->asString() || *label->asString() != bundleIdentifier) continue;
        const platform::Value* onDemand = job.find("OnDemand");
        return onDemand && onDemand->boolValue().value_or(false);
    }
    return false;
}

void VXStartAtLoginController::setFromPrefs() {
    platform::assertMainThread();
    VXStartAtLoginController controller;
    controller.setStartAtLogin(platform::UserDefaults::standard().boolForKey(kStartAtLoginKey));
}

std::optional<std::string> VXStartAtLoginController::helperBundleIdentifier() {
    platform::assertMainThread();
    return helperIdentity().bundleIdentifier;
}

void VXStartAtLoginController::resetHelperBundleIdentifier() { helperIdentity() = HelperIdentity{}; }
