#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// The file of one settings domain, shared safely between processes: every access holds an
// exclusive lock on "<file>.lock", and saving merges key by key into what the file holds at that
// moment. A file that cannot be read (damaged, or no regular file at all) is moved aside to
// "<file>.corrupt-<time>" and reported to the system log; the domain then starts empty. When the
// file is a symbolic link, reads, writes and moving aside go through to the file it leads to, and
// the link stays. Not thread-safe by itself.
class PreferencesFile {
public:
    // Per key: the new value, or nullopt for a removal.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

    explicit PreferencesFile(std::filesystem::path file);

    // The domain on disk; empty when there is none, or none readable. Also removes what saves
    // killed half-way left behind.
    Dictionary load() const;
    // Re-reads the file and applies the changes to it, then writes it atomically (as XML).
    Result<Done> merge(const Changes& changes) const;

private:
    // The file that reads and writes reach: the settings file, or the end of its chain of links.
    Result<std::filesystem::path> resolved() const;
    Result<Dictionary> readLocked(const std::filesystem::path& file) const;
    Result<Done> setAside(const std::filesystem::path& file, const std::string& reason) const;

    std::filesystem::path file_;
};

}  // namespace platform
