#include "platform/ui/Sound.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ResourceName.h"
#include "platform/ui/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform {

std::string Sound::bundleSoundsFolder() { return (Bundle::mainBundle().resourcesPath() / "Sounds").string(); }

std::optional<Sound> Sound::named(std::string_view name) { return named(name, bundleSoundsFolder()); }

std::optional<Sound> Sound::named(std::string_view name, const std::string& folder) {
    if (!isPlainResourceName(name)) return std::nullopt;
    for (const char* extension : {".wav", ".aiff", ".aif"}) {
        std::filesystem::path path = std::filesystem::path(folder) / (std::string(name) + extension);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) return Sound(std::string(name), path.string());
    }
    return std::nullopt;
}

void Sound::setVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool Sound::play() const {
    SoundOutput* output = SoundOutput::sharedIfAny();
    if (!output) return false;
    output->play(*this);
    return true;
}

}  // namespace platform
