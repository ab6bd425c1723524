#include "platform/ui/SoundOutput.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<SoundOutput*> installedOutput{nullptr};
}

SoundOutput* SoundOutput::sharedIfAny() { return installedOutput.load(); }

void SoundOutput::setShared(SoundOutput* output) { installedOutput.store(output); }

}  // namespace platform
