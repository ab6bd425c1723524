#include "platform/x11/CanberraSounds.h"

#include "platform/foundation/SystemLog.h"
#include "platform/ui/Sound.h"

#include <canberra.h>

#include <cmath>
#include <cstdio>

namespace platform::x11 {

namespace {
// More than a handful of sounds waiting means the server is far behind: the newest are dropped.
constexpr size_t kMostWaiting = 16;
}  // namespace

CanberraSounds::CanberraSounds() : thread_("sounds", [this] { run(); }) {}

CanberraSounds::~CanberraSounds() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        waiting_.clear();
        arrived_.notifyAll();
    }
    thread_.join();
}

void CanberraSounds::setListener(Listener listener) { listener_ = std::move(listener); }

std::string CanberraSounds::decibels(float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 20.0 * std::log10(static_cast<double>(volume)));
    return text;
}

void CanberraSounds::play(const Sound& sound) {
    if (listener_) listener_(sound.name(), sound.volume());
    if (sound.volume() <= 0) return;
    std::lock_guard lock(mutex_);
    if (ending_ || waiting_.size() >= kMostWaiting) return;
    waiting_.push_back(Request{sound.path(), sound.volume()});
    arrived_.notifyAll();
}

void CanberraSounds::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        arrived_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (ending_) break;
        const Request request = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        if (open()) playNow(request);
        lock.lock();
    }
    lock.unlock();
    if (context_) ca_context_destroy(context_);
}

bool CanberraSounds::open() {
    if (triedToOpen_) return context_ != nullptr;
    triedToOpen_ = true;
    int error = ca_context_create(&context_);
    if (error == CA_SUCCESS)
        error = ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Stillpress", CA_PROP_APPLICATION_ID,
                                        "com.quillfern.Stillpress", nullptr);
    if (error == CA_SUCCESS) error = ca_context_open(context_);
    if (error == CA_SUCCESS) return true;
    SystemLog::write(SystemLog::Level::Notice,
                     std::string("Sounds: no sound server to play on (") + ca_strerror(error) + "); sounds are silent");
    if (context_) ca_context_destroy(context_);
    context_ = nullptr;
    return false;
}

void CanberraSounds::playNow(const Request& request) {
    const std::string volume = decibels(request.volume);
    // The program's sounds are few and short: the server may keep them.
    ca_context_play(context_, nextId_++, CA_PROP_MEDIA_FILENAME, request.path.c_str(), CA_PROP_CANBERRA_VOLUME,
                    volume.c_str(), CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", CA_PROP_MEDIA_ROLE, "event", nullptr);
}

}  // namespace platform::x11
