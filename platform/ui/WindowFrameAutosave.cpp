#include "platform/ui/WindowFrameAutosave.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <optional>

namespace platform {

namespace {

// The four numbers of a saved frame; nothing for anything else (a damaged or foreign value).
std::optional<Rect> savedFrame(const Value& value) {
    const Array* numbers = value.asArray();
    if (!numbers || numbers->size() != 4) return std::nullopt;
    double v[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> d = (*numbers)[i].doubleValue();
        if (!d || !std::isfinite(*d)) return std::nullopt;
        v[i] = *d;
    }
    if (v[2] < 0 || v[3] < 0) return std::nullopt;
    return Rect(v[0], v[1], v[2], v[3]);
}

}  // namespace

std::string WindowFrameAutosave::settingsKey(std::string_view name) { return "Window Frame " + std::string(name); }

WindowFrameAutosave::WindowFrameAutosave(Window& window, std::string name) : window_(window), name_(std::move(name)) {
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    auto changed = [this](const Notification&) {
        if (!restoring_ && !window_.inLiveResize()) save();
    };
    moved_ = centre.addObserver(Window::kDidMoveNotification, &window_, changed);
    resized_ = centre.addObserver(Window::kDidResizeNotification, &window_, changed);
    liveResizeEnded_ = centre.addObserver(Window::kDidEndLiveResizeNotification, &window_, changed);
}

bool WindowFrameAutosave::restore() {
    platform::assertMainThread();
    const std::optional<Rect> saved = savedFrame(UserDefaults::standard().objectForKey(settingsKey(name_)));
    if (!saved) return false;
    const Rect now = window_.frame();
    restoring_ = true;
    window_.setFrameOrigin({saved->minX(), saved->maxY() - now.height()});
    restoring_ = false;
    save();
    return true;
}

void WindowFrameAutosave::save() const {
    platform::assertMainThread();
    const Rect f = window_.frame();
    UserDefaults::standard().setObject(settingsKey(name_), Value::array({f.minX(), f.minY(), f.width(), f.height()}));
}

}  // namespace platform
