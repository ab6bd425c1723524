#include "VXKit/foundation/VXUniversalAccessHelper.h"

#include "platform/access/AccessibilityTrust.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/time/MainThread.h"

VXUniversalAccessHelper& VXUniversalAccessHelper::sharedInstance() {
    platform::assertMainThread();
    // Deliberately never destroyed: observers may outlive static destruction order.
    static VXUniversalAccessHelper* instance = nullptr;
    if (!instance) {
        instance = new VXUniversalAccessHelper();
        instance->refreshState();
    }
    return *instance;
}

bool VXUniversalAccessHelper::checkAxTrustedWithPrompt(bool prompt) {
    platform::assertMainThread();
    return platform::AccessibilityTrust::isProcessTrustedWithPrompt(prompt);
}

bool VXUniversalAccessHelper::enableUniversalAccess() { return checkAxTrustedWithPrompt(true); }

bool VXUniversalAccessHelper::isAxEnabled() const { return checkAxTrustedWithPrompt(false); }

void VXUniversalAccessHelper::refreshState() {
    platform::assertMainThread();
    const bool enabled = isAxEnabled();
    if (enabled == axWasEnabled_) return;
    // Stored first: an observer that refreshes from its handler finds nothing new to announce.
    axWasEnabled_ = enabled;
    willChangeValueForKey("axEnabled");
    didChangeValueForKey("axEnabled");
    platform::NotificationCenter::defaultCenter().post(kStateChangedNotification, this,
                                                       platform::Value::dictionary({{"axEnabled", enabled}}));
}
