#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A short sound of the bundle, found by name in its Sounds folder (<name>.wav, .aiff or .aif),
// with a volume. play() hands it to the sound output in force and returns at once; the sound
// plays on by itself. Sounds are values: copies play independently.
class Sound {
public:
    // Nothing when no such file exists or the name is not a plain file name.
    static std::optional<Sound> named(std::string_view name);
    static std::optional<Sound> named(std::string_view name, const std::string& folder);
    static std::string bundleSoundsFolder();

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    float volume() const { return volume_; }
    // Clamped to 0…1; NaN gives 0.
    void setVolume(float volume);

    // False when there is no sound output to play on.
    bool play() const;

private:
    Sound(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

    std::string name_;
    std::string path_;
    float volume_ = 1;
};

}  // namespace platform
