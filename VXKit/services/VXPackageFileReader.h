#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

// Reads the regular files of a package without following a link in their place: a symbolic
// link, a device, a pipe or a socket reads as a failure (and a pipe never blocks the reader).
class VXPackageFileReader {
public:
    // Takes the next piece; false stops the reading.
    using Sink = std::function<bool(std::span<const uint8_t>)>;

    // Hands the contents to the sink piece by piece; false when the file cannot be read or the
    // sink stopped.
    static bool read(const std::filesystem::path& file, const Sink& sink);
    // The whole contents; nullopt when the file cannot be read or holds more than maxBytes.
    static std::optional<platform::Data> readAll(const std::filesystem::path& file, size_t maxBytes);
};
