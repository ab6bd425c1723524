#include "platform/foundation/SessionState.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <vector>

namespace platform {

namespace {

struct Entry {
    uint64_t id;
    SessionStage stage;
    SessionState::End end;
};

// Made on first use, so that registrations made while the process starts find it.
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    uint64_t lastId = 0;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

}  // namespace

SessionState::Registration::Registration(SessionStage stage, End end) {
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    id_ = ++all.lastId;
    all.entries.push_back({id_, stage, std::move(end)});
}

SessionState::Registration::~Registration() {
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.entries, [this](const Entry& entry) { return entry.id == id_; });
}

void SessionState::end() {
    std::vector<Entry> ends;
    {
        Registry& all = registry();
        std::lock_guard lock(all.mutex);
        ends = all.entries;
    }
    // Without the lock: an end may register or unregister state of its own.
    std::sort(ends.begin(), ends.end(),
              [](const Entry& a, const Entry& b) { return std::tuple(a.stage, b.id) < std::tuple(b.stage, a.id); });
    for (const Entry& entry : ends) entry.end();
}

}  // namespace platform
