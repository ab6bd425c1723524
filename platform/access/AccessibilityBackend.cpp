#include "platform/access/AccessibilityBackend.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<AccessibilityBackend*> installedBackend{nullptr};
std::atomic<uint64_t> lastBackendToken{0};
}  // namespace

AccessibilityBackend* AccessibilityBackend::shared() { return installedBackend.load(); }
void AccessibilityBackend::setShared(AccessibilityBackend* backend) { installedBackend.store(backend); }
uint64_t AccessibilityBackend::makeBackendToken() { return ++lastBackendToken; }

}  // namespace platform
