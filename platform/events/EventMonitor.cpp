#include "platform/events/EventMonitor.h"

#include "platform/access/AccessibilityTrust.h"
#include "platform/foundation/ObservationRegistration.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Monitor final : Observation::Registration {
    Monitor(EventMask m, bool g, EventMonitor::GlobalHandler gh, EventMonitor::LocalHandler lh)
        : mask(m), global(g), globalHandler(std::move(gh)), localHandler(std::move(lh)) {}
    void invalidate() override { active.store(false); }
    bool isActive() const override { return active.load(); }

    const EventMask mask;
    const bool global;
    const EventMonitor::GlobalHandler globalHandler;
    const EventMonitor::LocalHandler localHandler;
    std::atomic<bool> active{true};
};

std::mutex monitorsMutex;
std::vector<std::weak_ptr<Monitor>>& monitors() {
    static std::vector<std::weak_ptr<Monitor>> all;
    return all;
}

Observation add(std::shared_ptr<Monitor> monitor) {
    std::lock_guard lock(monitorsMutex);
    auto& all = monitors();
    std::erase_if(all, [](const auto& weak) {
        auto m = weak.lock();
        return !m || !m->isActive();
    });
    all.push_back(monitor);
    return Observation(std::move(monitor));
}

// The live monitors of one kind that want the event's type, in the order they were added.
std::vector<std::shared_ptr<Monitor>> matching(bool global, EventType type) {
    std::lock_guard lock(monitorsMutex);
    std::vector<std::shared_ptr<Monitor>> found;
    for (const auto& weak : monitors()) {
        auto m = weak.lock();
        if (m && m->isActive() && m->global == global && (m->mask & eventMaskBit(type))) found.push_back(std::move(m));
    }
    return found;
}

}  // namespace

Observation EventMonitor::addGlobalMonitor(EventMask mask, GlobalHandler handler) {
    if (!handler) return {};
    return add(std::make_shared<Monitor>(mask, true, std::move(handler), nullptr));
}

Observation EventMonitor::addLocalMonitor(EventMask mask, LocalHandler handler) {
    if (!handler) return {};
    return add(std::make_shared<Monitor>(mask, false, nullptr, std::move(handler)));
}

bool EventMonitor::globalMonitorsMaySee(const Event& event) {
    const EventType type = event.type();
    const bool keyboard = type == kEventKeyDown || type == kEventKeyUp || type == kEventFlagsChanged;
    return !keyboard || AccessibilityTrust::isProcessTrusted();
}

void EventMonitor::dispatchGlobal(const EventRef& event) {
    if (!event || !globalMonitorsMaySee(*event)) return;
    for (const auto& monitor : matching(true, event->type()))
        if (monitor->isActive()) monitor->globalHandler(*event);
}

EventRef EventMonitor::dispatchLocal(EventRef event) {
    if (!event) return nullptr;
    for (const auto& monitor : matching(false, event->type())) {
        if (!monitor->isActive()) continue;
        event = monitor->localHandler(std::move(event));
        if (!event) return nullptr;
    }
    return event;
}

}  // namespace platform
