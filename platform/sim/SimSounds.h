#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/SoundOutput.h"

#include <mutex>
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

// The session's sound output: it records each play; nothing reaches a sound card.
class SimSounds final : public SoundOutput {
public:
    void play(const Sound& sound) override;
    std::vector<PlayedSound> played() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<PlayedSound> played_;
};

}  // namespace platform::sim
