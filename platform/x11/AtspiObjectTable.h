#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/ProcessTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform::x11 {

// An accessible object on the accessibility bus: its application's bus name and its path.
struct AtspiObject {
    std::string bus;
    std::string path;
    ProcessID pid = 0;
    bool operator==(const AtspiObject& other) const { return bus == other.bus && path == other.path; }
};

// The numbers element handles carry for the objects the backend has handed out, both ways.
// Bounded: once full, the oldest numbers are forgotten, and a handle of one answers as an element
// that is gone. Callable from any thread; the lock is held only to look up or add.
class AtspiObjectTable {
public:
    static constexpr size_t kCapacity = 1u << 16;

    // The object's number, made on first sight; never 0.
    uint64_t idOf(const AtspiObject& object);
    std::optional<AtspiObject> objectOf(uint64_t id) const;

    // The process behind an application's bus name, as the bus told it (a name is never reused
    // while the bus lives).
    std::optional<ProcessID> pidOfBus(const std::string& bus) const;
    void rememberPid(const std::string& bus, ProcessID pid);

private:
    mutable Mutex mutex_;
    uint64_t next_ GUARDED_BY(mutex_) = 1;
    std::map<std::pair<std::string, std::string>, uint64_t> ids_ GUARDED_BY(mutex_);
    std::unordered_map<uint64_t, AtspiObject> objects_ GUARDED_BY(mutex_);
    std::deque<uint64_t> order_ GUARDED_BY(mutex_);
    std::unordered_map<std::string, ProcessID> pids_ GUARDED_BY(mutex_);
};

}  // namespace platform::x11
