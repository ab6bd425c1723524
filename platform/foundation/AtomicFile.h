#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <span>

namespace platform {

// Whole-file reads, and writes that never leave a partial file: the bytes go to a temporary
// file in the same folder, which is flushed to disk and renamed over the target; the folder is
// flushed too, so that the rename itself survives a crash. Errors name the path and the cause;
// a missing file reads as an error with code ENOENT.
class AtomicFile {
public:
    static constexpr size_t kDefaultMaxBytes = 64u << 20;

    static Result<Data> read(const std::filesystem::path& path, size_t maxBytes = kDefaultMaxBytes);
    // A new file is made with mode 0644; an existing file keeps its mode.
    static Result<Done> write(const std::filesystem::path& path, std::span<const uint8_t> bytes);
};

}  // namespace platform
