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

}  // namespace

PreferencesFile::PreferencesFile(std::filesystem::path file) : file_(std::move(file)) {}

Dictionary PreferencesFile::load() const {
    std::error_code error;
    if (!std::filesystem::exists(folderOf(file_), error)) return {};
    auto lock = FileLock::acquire(lockFileOf(file_));
    auto file = resolved();
    if (!file) {
        SystemLog::write(SystemLog::Level::Error, "cannot read settings: " + file.error().message);
        return {};
    }
    if (!lock) {
        // A read-only folder: the file can still be read (it is only ever replaced whole), but
        // an unreadable one is left where it is.
        SystemLog::write(SystemLog::Level::Error, "cannot lock settings: " + lock.error().message);
        auto value = PropertyList::readFile(*file);
        if (value && value->isDictionary()) return *value->asDictionary();
        return {};
    }
    // Every save holds the lock from its temporary file to the rename, so any temporary file
    // there now was left by a save that was killed.
    AtomicFile::removeStaleTemporaries(*file);
    auto domain = readLocked(*file);
    return domain ? std::move(domain).value() : Dictionary{};
}

Result<Done> PreferencesFile::merge(const Changes& changes) const {
    std::error_code error;
    std::filesystem::create_directories(folderOf(file_), error);
    if (error) return Error{"cannot make the folder of " + file_.string() + ": " + error.message(), error.value()};
    auto lock = FileLock::acquire(lockFileOf(file_));
    if (!lock) return lock.error();
    auto file = resolved();
    if (!file) return file.error();
    auto domain = readLocked(*file);
    if (!domain) return domain.error();
    for (const auto& [key, value] : changes) {
        if (value) domain->insert_or_assign(key, *value);
        else if (auto it = domain->find(key); it != domain->end()) domain->erase(it);
    }
    return PropertyList::writeFile(*file, Value(std::move(domain).value()), PropertyList::Format::XML);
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

// The caller holds the lock. Fails only when an unreadable file could not be moved aside.
Result<Dictionary> PreferencesFile::readLocked(const std::filesystem::path& file) const {
    auto bytes = AtomicFile::read(file, PropertyList::kMaxInputBytes);
    std::string fault;
    if (!bytes) {
        if (bytes.error().code == ENOENT) return Dictionary{};
        fault = bytes.error().message;
    } else if (auto value = PropertyList::parse(*bytes); !value) {
        fault = value.error().message;
    } else if (!value->isDictionary()) {
        fault = "not a dictionary";
    } else {
        return *value->asDictionary();
    }
    auto setAsideResult = setAside(file, fault);
    if (!setAsideResult) return setAsideResult.error();
    return Dictionary{};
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

}  // namespace platform
