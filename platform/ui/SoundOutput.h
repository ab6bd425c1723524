#pragma once

#include "platform/foundation/ServiceSlot.h"

namespace platform {

class Sound;

// Where sounds go: the session's sound output. Implementations return at once (the sound plays
// on by itself) and are thread-safe.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const Sound& sound) = 0;

    // The output of the session in force, or null.
    static SoundOutput* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<SoundOutput>& slot();
};

}  // namespace platform
