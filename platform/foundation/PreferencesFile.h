#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <chrono>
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
//
// The file goes read-only for the rest of the run, and is then never written, when it cannot be
// judged safely: its lock is held elsewhere longer than kLockPatience, the lock file cannot be
// opened (a read-only folder, a link in its place), or the file exists but cannot be read for a
// reason that is not its contents (no permission, another owner): such a file is the user's,
// intact, and stays where it is.
class PreferencesFile {
public:
    // A save does not wait longer than this for another process's lock.
    static constexpr std::chrono::milliseconds kLockPatience{2000};

    // What a save does to one key.
    class Change {
    public:
        static Change set(Value value) { return Change(Kind::Set, std::move(value), 0); }
        static Change remove() { return Change(Kind::Remove, Value(), 0); }
        // Adds to the count the key holds when the save comes (see countOf), so that processes
        // counting into one file add up instead of overwriting one another.
        static Change addToCount(uint64_t amount) { return Change(Kind::AddToCount, Value(), amount); }

        // This change followed by a later one, as one change.
        Change then(const Change& later) const;
        void applyTo(Dictionary& domain, const std::string& key) const;

    private:
        enum class Kind { Set, Remove, AddToCount };
        Change(Kind kind, Value value, uint64_t amount) : kind_(kind), value_(std::move(value)), amount_(amount) {}

        Kind kind_;
        Value value_;
        uint64_t amount_;
    };
    using Changes = std::map<std::string, Change, std::less<>>;

    // A number of zero or more as a count (reals truncated); anything else, a negative number
    // included, counts nothing.
    static uint64_t countOf(const Value& value);
    // A count as it is stored: a plain integer, unsigned above the signed range.
    static Value countValue(uint64_t count);

    explicit PreferencesFile(std::filesystem::path file);

    // The domain on disk; empty when there is none, or none readable. Also removes what saves
    // killed half-way left behind.
    Dictionary load();
    // Re-reads the file and applies the changes to it, then writes it atomically (as XML). When
    // the file has gone since, or was damaged (and is moved aside), `held`, the whole domain as
    // this process holds it with the changes applied, is written instead. An entry the settings
    // file cannot hold (a string with a NUL byte or a character XML cannot carry) is left out,
    // with a line in the system log, and the rest is written.
    Result<Done> merge(const Changes& changes, const Dictionary& held);

    // Why the file is read-only for this run; nullopt while it can be written.
    const std::optional<std::string>& readOnlyReason() const { return readOnlyReason_; }

private:
    // The file that reads and writes reach: the settings file, or the end of its chain of links.
    Result<std::filesystem::path> resolved() const;
    // The domain the file holds; nullopt when there is none (missing, or damaged and moved aside);
    // an error when it cannot be read or moved aside.
    Result<std::optional<Dictionary>> readLocked(const std::filesystem::path& file) const;
    Result<Done> setAside(const std::filesystem::path& file, const std::string& reason) const;
    Error goReadOnly(const std::string& reason);

    std::filesystem::path file_;
    std::optional<std::string> readOnlyReason_;
};

}  // namespace platform
