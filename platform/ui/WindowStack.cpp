#include "platform/ui/WindowStack.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

WindowInfo WindowStack::describe(const Window& window) {
    return WindowInfo{window.windowNumber(), window.ownerPid(),          window.title(), window.frame(), window.level(),
                      window.alphaValue(),   window.ignoresMouseEvents()};
}

WindowInfo WindowStack::Record::current() const {
    WindowInfo current = info;
    current.frame = frame.load();
    return current;
}

WindowStack::Record* WindowStack::recordOf(const Window& window) {
    for (Record& r : onScreen_)
        if (r.window == &window) return &r;
    return nullptr;
}

void WindowStack::update(const Window& window) {
    assertMainThread();
    Record* record = recordOf(window);
    if (!record) return;
    const WindowInfo& was = record->info;
    const bool onlyFrame = was.number == window.windowNumber() && was.ownerPid == window.ownerPid() &&
                           was.title == window.title() && was.level == window.level() &&
                           was.alpha == window.alphaValue() && was.ignoresMouseEvents == window.ignoresMouseEvents();
    if (onlyFrame) return record->frame.store(window.frame());
    std::lock_guard lock(mutex_);
    record->info = describe(window);
    record->frame.store(record->info.frame);
}

void WindowStack::orderFront(Window& window) {
    assertMainThread();
    std::lock_guard lock(mutex_);
    std::erase_if(onScreen_, [&](const Record& r) { return r.window == &window; });
    WindowInfo info = describe(window);
    const Rect frame = info.frame;
    onScreen_.push_back(Record{&window, std::move(info), ++orderCounter_, SeqLocked<Rect>(frame)});
}

void WindowStack::orderOut(const Window& window) {
    assertMainThread();
    std::lock_guard lock(mutex_);
    std::erase_if(onScreen_, [&](const Record& r) { return r.window == &window; });
}

void WindowStack::remove(const Window& window) {
    assertMainThread();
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
    for (const Record& r : sortedLocked()) entries.push_back(Entry{r.window, r.current()});
    return entries;
}

std::vector<WindowInfo> WindowStack::windowList() const {
    std::lock_guard lock(mutex_);
    std::vector<WindowInfo> list;
    for (const Record& r : sortedLocked()) list.push_back(r.current());
    return list;
}

std::optional<WindowInfo> WindowStack::windowAtPoint(Point screenPoint) const {
    std::lock_guard lock(mutex_);
    for (const Record& r : sortedLocked())
        if (!r.info.ignoresMouseEvents && r.frame.load().contains(screenPoint)) return r.current();
    return std::nullopt;
}

}  // namespace platform
