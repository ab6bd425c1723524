#include "platform/access/AccessibilityBackend.h"

#include <atomic>

namespace platform {

namespace {
ServiceSlot<AccessibilityBackend> installedBackend{"the accessibility backend"};
std::atomic<uint64_t> lastBackendToken{0};
}  // namespace

AccessibilityBackend* AccessibilityBackend::shared() { return installedBackend.get(); }
ServiceSlot<AccessibilityBackend>& AccessibilityBackend::slot() { return installedBackend; }
uint64_t AccessibilityBackend::makeBackendToken() { return ++lastBackendToken; }

}  // namespace platform
