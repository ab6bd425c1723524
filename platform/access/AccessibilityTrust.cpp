#include "platform/access/AccessibilityTrust.h"

#include "platform/access/AccessibilityBackend.h"

namespace platform {

bool AccessibilityTrust::isProcessTrusted() { return isProcessTrustedWithPrompt(false); }

bool AccessibilityTrust::isProcessTrustedWithPrompt(bool prompt) {
    AccessibilityBackend* backend = AccessibilityBackend::shared();
    return backend && backend->isProcessTrusted(prompt);
}

}  // namespace platform
