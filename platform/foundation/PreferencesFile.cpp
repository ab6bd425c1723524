#include "platform/foundation/PreferencesFile.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace platform {

namespace {

// Read from one place so that it can follow the session's clock later.
std::chrono::system_clock::time_point now() { return std::chrono::system_clock::now(); }

std::string fileNameTimestamp() {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%SZ", &utc);
    return buffer;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::filesystem::path lockFileOf(const std::filesystem::path& file) { return file.string() + ".lock"; }

uint64_t saturatingSum(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// A key as a log line shows it: in quotes, control characters escaped, at most 80 bytes of it.
std::string shownKey(std::string_view key) {
    constexpr size_t kShown = 80;
    std::string out = "\"";
    for (const char c : key.substr(0, kShown)) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + (key.size() > kShown ? "…\"" : "\"");
}

// Takes out, with a line each, the entries the settings file cannot hold, so that one such value
// never keeps the others from being saved.
void leaveOutUnstorable(Dictionary& domain) {
    for (auto it = domain.begin(); it != domain.end();) {
        const auto storable = PropertyList::checkEntry(it->first, it->second, PropertyList::Format::XML);
        if (storable) {
            ++it;
            continue;
        }
        SystemLog::write(SystemLog::Level::Error, "cannot save the setting " + shownKey(it->first) + ": " +
                                                      storable.error().message + "; it is left out of the file");
        it = domain.erase(it);
    }
}

}  // namespace

PreferencesFile::Change PreferencesFile::Change::then(const Change& later) const {
    if (later.kind_ != Kind::AddToCount) return later;
    switch (kind_) {
        case Kind::Set: return set(countValue(saturatingSum(countOf(value_), later.amount_)));
        case Kind::Remove: return set(countValue(later.amount_));
        case Kind::AddToCount: break;
    }
    return addToCount(saturatingSum(amount_, later.amount_));
}

void PreferencesFile::Change::applyTo(Dictionary& domain, const std::string& key) const {
    const auto it = domain.find(key);
    switch (kind_) {
        case Kind::Set: domain.insert_or_assign(key, value_); break;
        case Kind::Remove:
            if (it != domain.end()) domain.erase(it);
            break;
        case Kind::AddToCount: {
            const uint64_t held = it == domain.end() ? 0 : countOf(it->second);
            domain.insert_or_assign(key, countValue(saturatingSum(held, amount_)));
            break;
        }
    }
}

uint64_t PreferencesFile::countOf(const Value& value) {
    if (value.isInteger()) {
        if (!value.isUnsigned() && *value.integerValue() < 0) return 0;
        return *value.unsignedValue();
    }
    return value.isReal() ? *value.unsignedValue() : 0;  // negative reals and NaN give 0
}

Value PreferencesFile::countValue(uint64_t count) {
    if (count > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Value(static_cast<unsigned long long>(count));
    return Value(static_cast<long long>(count));
}

PreferencesFile::PreferencesFile(std::filesystem::path file) : file_(std::move(file)) {}

Dictionary PreferencesFile::load() {
    // No folder (or a file in its place) holds no settings yet; a save makes the folder, or
    // fails and tries again later.
    std::error_code error;
    if (!std::filesystem::is_directory(folderOf(file_), error)) return {};
    auto lock = FileLock::acquire(lockFileOf(file_), kLockPatience);
    auto file = resolved();
    if (!file) {
        goReadOnly(file.error().message);
        return {};
    }
    if (!lock) {
        // Read-only from here on: the file can still be read (it is only ever replaced whole),
        // but an unreadable one is left where it is.
        goReadOnly(lock.error().message);
        auto value = PropertyList::readFile(*file);
        if (value && value->isDictionary()) return *value->asDictionary();
        return {};
    }
    // Every save holds the lock from its temporary file to the rename, so any temporary file
    // there now was left by a save that was killed.
    AtomicFile::removeStaleTemporaries(*file);
    auto domain = readLocked(*file);
    if (!domain) {
        goReadOnly(domain.error().message);
        return {};
    }
    return *domain ? std::move(**domain) : Dictionary{};
}

Result<Done> PreferencesFile::merge(const Changes& changes, const Dictionary& held) {
    if (readOnlyReason_) return Error{"the settings are read-only: " + *readOnlyReason_, EROFS};
    std::error_code error;
    std::filesystem::create_directories(folderOf(file_), error);
    if (error) return Error{"cannot make the folder of " + file_.string() + ": " + error.message(), error.value()};
    auto lock = FileLock::acquire(lockFileOf(file_), kLockPatience);
    if (!lock) return goReadOnly(lock.error().message);
    auto file = resolved();
    if (!file) return goReadOnly(file.error().message);
    auto onDisk = readLocked(*file);
    if (!onDisk) return goReadOnly(onDisk.error().message);
    Dictionary domain;
    if (*onDisk) {
        domain = std::move(**onDisk);
        for (const auto& [key, change] : changes) change.applyTo(domain, key);
    } else {
        // Gone (deleted, or replaced and moved aside) since it was read: only what this process
        // holds is left of the user's settings, so all of it is written, not just the changes.
        domain = held;
    }
    leaveOutUnstorable(domain);
    return PropertyList::writeFile(*file, Value(std::move(domain)), PropertyList::Format::XML);
}

Result<std::filesystem::path> PreferencesFile::resolved() const {
    constexpr int kMostLinks = 40;  // as the system follows them
    std::filesystem::path file = file_;
    for (int links = 0; links <= kMostLinks; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return file;
        const std::filesystem::path target = std::filesystem::read_symlink(file, error);
        if (error) return Error{"cannot follow the link " + file.string() + ": " + error.message(), error.value()};
        file = target.is_absolute() ? target : folderOf(file) / target;
    }
    return Error{"settings file " + file_.string() + ": too many levels of symbolic links", ELOOP};
}

// The caller holds the lock. A file that cannot be opened or read for want of permission (or for
// any reason but its contents) is not damaged: it is the user's, and an error.
Result<std::optional<Dictionary>> PreferencesFile::readLocked(const std::filesystem::path& file) const {
    auto bytes = AtomicFile::read(file, PropertyList::kMaxInputBytes);
    std::string fault;
    if (!bytes) {
        const int code = bytes.error().code;
        if (code == ENOENT) return std::optional<Dictionary>();
        // Not a regular file, or too large: what is there is no settings file of ours.
        if (code != EINVAL && code != EFBIG) return bytes.error();
        fault = bytes.error().message;
    } else if (auto value = PropertyList::parse(*bytes); !value) {
        fault = value.error().message;
    } else if (!value->isDictionary()) {
        fault = "not a dictionary";
    } else {
        return std::optional<Dictionary>(*value->asDictionary());
    }
    auto setAsideResult = setAside(file, fault);
    if (!setAsideResult) return setAsideResult.error();
    return std::optional<Dictionary>();
}

Result<Done> PreferencesFile::setAside(const std::filesystem::path& file, const std::string& reason) const {
    const std::string base = file.string() + ".corrupt-" + fileNameTimestamp();
    std::string target = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error)); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        int code = errno;
        std::string message = "settings file " + file.string() + " cannot be read (" + reason +
                              ") nor moved aside: " + std::strerror(code);
        SystemLog::write(SystemLog::Level::Error, message);
        return Error{message, code};
    }
    SystemLog::write(SystemLog::Level::Error, "settings file " + file.string() + " cannot be read (" + reason +
                                                  "); moved aside to " + target + "; going on with the defaults");
    return Done{};
}

Error PreferencesFile::goReadOnly(const std::string& reason) {
    if (!readOnlyReason_) readOnlyReason_ = reason;
    return Error{"the settings are read-only: " + *readOnlyReason_, EROFS};
}

}  // namespace platform
