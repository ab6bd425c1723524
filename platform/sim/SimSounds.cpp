#include "platform/sim/SimSounds.h"

#include "platform/ui/Sound.h"

namespace platform::sim {

void SimSounds::play(const Sound& sound) {
    PlayedSound played{sound.name(), sound.volume(), Clock::current().now()};
    MutexLock lock(mutex_);
    played_.add(std::move(played));
}

BoundedHistory<PlayedSound> SimSounds::played() const {
    MutexLock lock(mutex_);
    return played_;
}

void SimSounds::clear() {
    MutexLock lock(mutex_);
    played_.clear();
}

}  // namespace platform::sim
