#pragma once

#include "platform/foundation/CoalescedSaver.h"
#include "platform/foundation/PreferencesFile.h"
#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// User defaults: a registration domain in memory and the application's domain, persisted as an
// XML property list (either format is read). Lookups try the application's domain first.
//
// Memory is the truth: a set or remove is read back at once, and saved behind, by a saver thread
// of the instance's own, once a burst of writes has ended (CoalescedSaver: a quiet 0.5 s after the
// last write, at most 5 s after the first unsaved one). synchronize() saves at once and returns
// after the save; destroying the instance saves what is unsaved. Each save, under a lock on
// "<file>.lock", reads the file again, applies this object's changed and removed keys to it, and
// writes the result atomically, so that processes sharing the file keep each other's keys. (Keys
// that other processes write are seen by the next instance made on the file.) A file that is
// damaged is moved aside to "<file>.corrupt-<time>", reported to the system log, and the defaults
// serve; it is never overwritten. A file that went (or was moved aside) since it was read gets
// back all this instance holds. When the file cannot be judged safely (its lock held elsewhere
// for seconds, a lock file that cannot be made, a file it has no permission to read) the
// instance is read-only for its life, told once in the system log: memory still answers, nothing
// is saved, and the file stays as it was. A value the file cannot hold is left out of it with a
// line in the log; the others are saved. Usable from any thread; listeners are called without
// locks held.
class UserDefaults {
public:
    using ChangeListener = std::function<void(const std::string& key)>;

    // Ends its listener's calls when destroyed (or reset); safe whichever of it and the
    // defaults goes first. A call already under way on another thread still finishes.
    class ListenerToken {
    public:
        ListenerToken() = default;
        ListenerToken(ListenerToken&&) noexcept = default;
        ListenerToken& operator=(ListenerToken&& other) noexcept;
        ~ListenerToken() { reset(); }
        void reset();

        struct Registry;
        ListenerToken(std::weak_ptr<Registry> registry, uint64_t id) : registry_(std::move(registry)), id_(id) {}

    private:
        std::weak_ptr<Registry> registry_;
        uint64_t id_ = 0;
    };

    // Kept in memory only, never saved.
    UserDefaults();
    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;
    ~UserDefaults();

    // The installed instance, or a process-wide in-memory one when none is installed.
    static UserDefaults& standard();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<UserDefaults>& slot();

    // Adds to the registration domain (replacing entries with the same key).
    void registerDefaults(const Dictionary& registration);

    // Null when neither domain has the key.
    Value objectForKey(std::string_view key) const;
    // Numbers: non-zero. Strings: the original's string truth, YES on a leading "Y", "y", "T",
    // "t" or digit 1-9 after spaces, a sign and zeros ("YES", "true", "1"). Anything else: NO.
    bool boolForKey(std::string_view key) const;
    // Numbers as their integer value (reals truncated, saturating); strings by their leading
    // decimal integer (saturating); anything else 0.
    int64_t integerForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    // Numbers as their value; strings by their leading decimal number; anything else 0.0.
    double doubleForKey(std::string_view key) const;
    // A number of zero or more as an unsigned count (reals truncated); anything else, a negative
    // number or a boolean included, 0.
    uint64_t countForKey(std::string_view key) const;
    // Strings, and numbers as text ("1"/"0" for booleans, shortest round-trip form for reals).
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<Array> arrayForKey(std::string_view key) const;
    std::optional<Dictionary> dictionaryForKey(std::string_view key) const;
    std::optional<Data> dataForKey(std::string_view key) const;

    // A null value removes the key, as the original's nil does.
    void setObject(std::string_view key, Value value);
    void setBool(std::string_view key, bool value);
    void setInteger(std::string_view key, int64_t value);
    // Stored as the double nearest the float's shortest decimal form, so that 0.6f reads back
    // as 0.6 and is written to the file as 0.6.
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void removeObjectForKey(std::string_view key);
    // Adds to a count (countForKey), here at once and in the file at the save: to what the file
    // holds then, so that copies of the program counting into one file add up.
    void addToCount(std::string_view key, uint64_t amount);

    // Saves now what is unsaved (also what an earlier save could not) and returns once it is on
    // disk; false when the file cannot be written now.
    bool synchronize();

    // Both domains merged, the application's winning.
    Dictionary dictionaryRepresentation() const;
    // The application's domain alone.
    Dictionary persistentDomain() const;
    // Empty for an in-memory instance.
    const std::filesystem::path& filePath() const { return file_; }

    // Called after every set or remove of a key (even to an equal value) and for every key
    // whose value registerDefaults changes.
    [[nodiscard]] ListenerToken addChangeListener(ChangeListener listener);

private:
    void store(std::string_view key, std::optional<Value> value);
    void queue(const std::string& key, const PreferencesFile::Change& change);
    bool save();
    void tellIfReadOnly();
    void notify(const std::string& key) const;

    const std::filesystem::path file_;
    std::optional<PreferencesFile> storage_;  // its file work happens on the saver's thread only
    bool toldReadOnly_ = false;               // the saver's thread, or before it starts
    mutable std::mutex mutex_;                // guards the domains and the pending changes
    Dictionary registration_;
    Dictionary application_;
    PreferencesFile::Changes pending_;  // not yet saved
    std::shared_ptr<ListenerToken::Registry> listeners_;
    // Runs every save, one at a time, without mutex_ held during file work. Last: it goes first.
    std::unique_ptr<CoalescedSaver> saver_;
};

}  // namespace platform
