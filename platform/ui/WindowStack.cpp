#include "platform/ui/WindowStack.h"

#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

WindowInfo WindowStack::describe(const Window& window) {
    return WindowInfo{window.windowNumber(), window.ownerPid(),          window.title(), window.frame(), window.level(),
                      window.alphaValue(),   window.ignoresMouseEvents()};
}

void WindowStack::update(const Window& window) {
    std::lock_guard lock(mutex_);
    for (Record& r : onScreen_)
        if (r.window == &window) r.info = describe(window);
}

void WindowStack::orderFront(Window& window) {
    std::lock_guard lock(mutex_);
    std::erase_if(onScreen_, [&](const Record& r) { return r.window == &window; });
    onScreen_.push_back(Record{&window, describe(window), ++orderCounter_});
}

void WindowStack::orderOut(const Window& window) {
    std::lock_guard lock(mutex_);
    std::erase_if(onScreen_, [&](const Record& r) { return r.window == &window; });
}

void WindowStack::remove(const Window& window) {
    std::lock_guard lock(mutex_);
    std::erase_if(onScreen_, [&](const Record& r) { return r.window == &window; });
    if (keyWindow_ == &window) keyWindow_ = nullptr;
}

bool WindowStack::contains(const Window& window) const {
    std::lock_guard lock(mutex_);
    return std::any_of(onScreen_.begin(), onScreen_.end(), [&](const Record& r) { return r.window == &window; });
}

void WindowStack::setKeyWindow(const Window* window) {
    std::lock_guard lock(mutex_);
    keyWindow_ = window;
}

const Window* WindowStack::keyWindow() const {
    std::lock_guard lock(mutex_);
    return keyWindow_;
}

std::vector<WindowStack::Record> WindowStack::sortedLocked() const {
    std::vector<Record> sorted = onScreen_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Record& a, const Record& b) {
        if (a.info.level != b.info.level) return a.info.level > b.info.level;
        return a.orderedAt > b.orderedAt;
    });
    return sorted;
}

std::vector<WindowStack::Entry> WindowStack::frontToBack() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> entries;
    for (const Record& r : sortedLocked()) entries.push_back(Entry{r.window, r.info});
    return entries;
}

std::vector<WindowInfo> WindowStack::windowList() const {
    std::lock_guard lock(mutex_);
    std::vector<WindowInfo> list;
    for (const Record& r : sortedLocked()) list.push_back(r.info);
    return list;
}

std::optional<WindowInfo> WindowStack::windowAtPoint(Point screenPoint) const {
    std::lock_guard lock(mutex_);
    for (const Record& r : sortedLocked())
        if (!r.info.ignoresMouseEvents && r.info.frame.contains(screenPoint)) return r.info;
    return std::nullopt;
}

}  // namespace platform
