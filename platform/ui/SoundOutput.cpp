#include "platform/ui/SoundOutput.h"

namespace platform {

namespace {
ServiceSlot<SoundOutput> installedOutput{"the sound output"};
}

SoundOutput* SoundOutput::sharedIfAny() { return installedOutput.get(); }

ServiceSlot<SoundOutput>& SoundOutput::slot() { return installedOutput; }

}  // namespace platform
