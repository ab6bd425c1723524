#pragma once

#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/time/Clock.h"
#include "platform/ui/SoundOutput.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::sim {

// One sound the program played: which, how loud, when (the session's clock).
struct PlayedSound {
    std::string name;
    float volume = 1;
    TimePoint time = 0;
    bool operator==(const PlayedSound&) const = default;
};

// The session's sound output: it records each play (the newest kKept of them, and how many in
// all); nothing reaches a sound card.
class SimSounds final : public SoundOutput {
public:
    static constexpr size_t kKept = 256;
    void play(const Sound& sound) override;
    BoundedHistory<PlayedSound> played() const;
    void clear();

private:
    mutable Mutex mutex_;
    BoundedHistory<PlayedSound> played_ GUARDED_BY(mutex_){kKept};
};

}  // namespace platform::sim
