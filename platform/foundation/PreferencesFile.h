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
// moment. A file that cannot be read is moved aside to "<file>.corrupt-<time>" and reported to
// the system log; the domain then starts empty. Not thread-safe by itself.
class PreferencesFile {
public:
    // Per key: the new value, or nullopt for a removal.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

    explicit PreferencesFile(std::filesystem::path file);

    // The domain on disk; empty when there is none, or none readable.
    Dictionary load() const;
    // Re-reads the file and applies the changes to it, then writes it atomically (as XML).
    Result<Done> merge(const Changes& changes) const;

private:
    Result<Dictionary> readLocked() const;
    Result<Done> setAside(const std::string& reason) const;

    std::filesystem::path file_;
};

}  // namespace platform
