#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

namespace platform {
class EventTap;
}

namespace platform::x11 {

// What the program has posted through XTest and not yet seen come back. X events carry no field
// for the poster's mark, and every XTest event, the program's or another client's (a test
// driver's, an on-screen keyboard's), arrives from the one XTEST device; so the program keeps a
// record of each request it sends, before sending it, and an event from the XTEST device that
// matches the oldest record of its kind is the program's own echo. The server answers XTest
// requests in order with one raw event each, so records are taken oldest first; motion also
// matches by place, since an absolute XTest motion reports where it went. A record that never
// came back (the server refused it) is dropped after kEchoWithin. Thread-safe; a fixed ring that
// allocates nothing.
class XPostedEvents {
public:
    enum class Kind : uint8_t { Motion, ButtonDown, ButtonUp, KeyDown, KeyUp };

    struct Posted {
        Kind kind = Kind::Motion;
        uint32_t detail = 0;     // X button or key code
        uint32_t eventType = 0;  // the program's event type, which the echo takes
        Point location;          // where the event was posted (global display coordinates)
        int64_t userData = 0;
        int64_t clickState = 0;
        uint64_t flags = 0;  // the event flags the program gave the event
        bool passesTaps = true;
        const EventTap* afterTap = nullptr;  // posted from that tap's callback
        TimePoint postedAt = 0;
    };

    static constexpr TimeInterval kEchoWithin = 2.0;
    static constexpr size_t kCapacity = 256;

    // Before the request goes out. When the ring is full the oldest record gives way.
    void record(const Posted& posted);
    // The record an echo of that kind and detail answers, taken out; for motion the echo's place
    // (nothing when the server did not report it) must be within a pixel of the record's.
    std::optional<Posted> take(Kind kind, uint32_t detail, std::optional<Point> at, TimePoint now);
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::array<Posted, kCapacity> ring_{};
    size_t oldest_ = 0;
    size_t count_ = 0;
};

}  // namespace platform::x11
