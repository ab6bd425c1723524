#include "platform/foundation/PreferencesFile.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/FileLock.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <cstdio>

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

std::filesystem::path lockFileOf(const std::filesystem::path& file) {
    return file.string() + ".lock";
}

}  // namespace

PreferencesFile::PreferencesFile(std::filesystem::path file) : file_(std::move(file)) {}

Dictionary PreferencesFile::load() const {
    std::error_code error;
    if (!std::filesystem::exists(folderOf(file_), error)) return {};
    auto lock = FileLock::acquire(lockFileOf(file_));
    if (!lock) {
        // A read-only folder: the file can still be read (it is only ever replaced whole), but
        // an unreadable one is left where it is.
        SystemLog::write(SystemLog::Level::Error, "cannot lock settings: " + lock.error().message);
        auto value = PropertyList::readFile(file_);
        if (value && value->isDictionary()) return *value->asDictionary();
        return {};
    }
    auto domain = readLocked();
    return domain ? std::move(domain).value() : Dictionary{};
}

Result<Done> PreferencesFile::merge(const Changes& changes) const {
    std::error_code error;
    std::filesystem::create_directories(folderOf(file_), error);
    if (error)
        return Error{"cannot make the folder of " + file_.string() + ": " + error.message(), error.value()};
    auto lock = FileLock::acquire(lockFileOf(file_));
    if (!lock) return lock.error();
    auto domain = readLocked();
    if (!domain) return domain.error();
    for (const auto& [key, value] : changes) {
        if (value)
            domain->insert_or_assign(key, *value);
        else if (auto it = domain->find(key); it != domain->end())
            domain->erase(it);
    }
    return PropertyList::writeFile(file_, Value(std::move(domain).value()), PropertyList::Format::XML);
}

// The caller holds the lock. Fails only when an unreadable file could not be moved aside.
Result<Dictionary> PreferencesFile::readLocked() const {
    auto bytes = AtomicFile::read(file_, PropertyList::kMaxInputBytes);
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
    auto setAsideResult = setAside(fault);
    if (!setAsideResult) return setAsideResult.error();
    return Dictionary{};
}

Result<Done> PreferencesFile::setAside(const std::string& reason) const {
    const std::string base = file_.string() + ".corrupt-" + fileNameTimestamp();
    std::string target = base;
    for (int n = 2; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(file_.c_str(), target.c_str()) != 0) {
        int code = errno;
        std::string message = "settings file " + file_.string() + " cannot be read (" + reason +
                              ") nor moved aside: " + std::strerror(code);
        SystemLog::write(SystemLog::Level::Error, message);
        return Error{message, code};
    }
    SystemLog::write(SystemLog::Level::Error, "settings file " + file_.string() + " cannot be read (" +
                                                  reason + "); moved aside to " + target +
                                                  "; going on with the defaults");
    return Done{};
}

}  // namespace platform
