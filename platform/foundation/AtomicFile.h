#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <span>

namespace platform {

// Whole-file reads, and writes that never leave a partial file: the bytes go to a temporary
// file in the same folder, which is flushed to disk and renamed over the target; the folder is
// flushed too, so that the rename itself survives a crash. Errors name the path and the cause;
// a missing file reads as an error with code ENOENT, anything but a regular file (a folder, a
// FIFO, a device) as one with code EINVAL, without waiting, and a file over the limit as EFBIG.
class AtomicFile {
public:
    static constexpr size_t kDefaultMaxBytes = 64u << 20;

    static Result<Data> read(const std::filesystem::path& path, size_t maxBytes = kDefaultMaxBytes);
    // A new file is made with mode 0644; an existing file keeps its mode. A symbolic link at
    // `path` is replaced, never followed.
    static Result<Done> write(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // Removes the temporary files that writes of `path` left behind when they were killed. The
    // caller makes sure that no write of `path` is under way (writers share a lock). Returns how
    // many it removed.
    static size_t removeStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace platform
