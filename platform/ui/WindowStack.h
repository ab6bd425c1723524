#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/SeqLocked.h"
#include "platform/ui/WindowServer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

class Window;

// A window server's records of the windows on screen: what each one is (WindowInfo), the
// moment it was last ordered front, and the key window. Front to back is higher levels first,
// then the later ordered front. Changed on the main thread only, and asked on any (the hit-test
// worker asks while the main thread orders windows). A window that only moved or was resized is
// described again without the lock: its frame is written for the readers to take whole
// (SeqLocked), so a window following the pointer locks nothing.
class WindowStack {
public:
    struct Entry {
        Window* window;
        WindowInfo info;
    };

    static WindowInfo describe(const Window& window);

    // A window on screen is described again; others are left out.
    void update(const Window& window);
    void orderFront(Window& window);
    // Off screen; a window that goes away stops being key too.
    void orderOut(const Window& window);
    void remove(const Window& window);
    bool contains(const Window& window) const;

    void setKeyWindow(const Window* window);
    const Window* keyWindow() const;

    std::vector<Entry> frontToBack() const;
    std::vector<WindowInfo> windowList() const;
    // The frontmost window containing the point that takes mouse events.
    std::optional<WindowInfo> windowAtPoint(Point screenPoint) const;

private:
    struct Record {
        Window* window;
        WindowInfo info;  // its frame is `frame`'s, as last described under the lock
        uint64_t orderedAt;
        SeqLocked<Rect> frame;

        WindowInfo current() const;
    };
    std::vector<Record> sortedLocked() const;
    // Read on the main thread without the lock: only that thread changes the list.
    Record* recordOf(const Window& window);

    mutable std::mutex mutex_;
    std::vector<Record> onScreen_;
    uint64_t orderCounter_ = 0;
    const Window* keyWindow_ = nullptr;
};

}  // namespace platform
