#include "VXKit/foundation/VXLog.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace {

std::string_view shortSourceName(std::string_view sourcePath) {
    std::string_view name = sourcePath.substr(sourcePath.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

bool isListed(const platform::UserDefaults& defaults, std::string_view shortName) {
    auto files = defaults.arrayForKey("VXLogFiles");
    if (!files) return false;
    for (const platform::Value& file : *files)
        if (const std::string* name = file.asString(); name && *name == shortName) return true;
    return false;
}

struct LocalTime {
    std::tm fields{};
    int milliseconds = 0;
};

LocalTime localNow() {
    const double wall = platform::Clock::current().wallTime();
    const double seconds = std::floor(wall);
    LocalTime now;
    const std::time_t whole = static_cast<std::time_t>(seconds);
    localtime_r(&whole, &now.fields);
    now.milliseconds = std::min(999, static_cast<int>((wall - seconds) * 1000));
    return now;
}

std::string formatted(const std::tm& fields, const char* format) {
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &fields);
    return std::string(text, length);
}

std::string bundleName() {
    platform::Value name = platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleName");
    return name.isString() ? *name.asString() : std::string();
}

// This run's log file, named on first use. It belongs to the Desktop it was made in, so that a
// new session (a new home folder) starts a file of its own.
class LogFile {
public:
    void append(std::string_view text) {
        std::lock_guard lock(mutex_);
        std::filesystem::path desktop;
        try {
            desktop = platform::ProcessInfo::shared().homeDirectory() / "Desktop";
        } catch (const std::logic_error&) {
            return;  // no session: nowhere to write
        }
        if (file_.empty() || desktop != desktop_) {
            std::error_code error;
            if (!std::filesystem::is_directory(desktop, error)) return;
            desktop_ = desktop;
            file_ = desktop / (bundleName() + "-Log-" + VXLogFileNameTimestamp() + ".txt");
        }
        std::error_code error;
        uintmax_t size = std::filesystem::file_size(file_, error);
        if (error) size = 0;  // not made yet
        if (size + text.size() > kVXMaxLogFileBytes) return;
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

private:
    std::mutex mutex_;
    std::filesystem::path desktop_;
    std::filesystem::path file_;
};

LogFile& logFile() {
    static LogFile instance;
    return instance;
}

}  // namespace

void VXLog(std::string_view tag, int64_t level, std::string_view sourcePath, std::string_view message) {
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::string_view shortName = shortSourceName(sourcePath);
    if (!isListed(defaults, shortName) && defaults.integerForKey("VXLogLevel") < level) return;

    std::string line;
    line.append("[").append(tag).append("] ").append(shortName).append(": ").append(message);
    platform::SystemLog::write(tag == "ERROR" ? platform::SystemLog::Level::Error : platform::SystemLog::Level::Info,
                               line);
    if (defaults.boolForKey("VXLogToFile")) VXAppendToLogFile(VXLogLineTimestamp() + " " + line + "\n");
}

std::string VXLogFileNameTimestamp() { return formatted(localNow().fields, "%Y-%m-%d-%H-%M-%S"); }

std::string VXLogLineTimestamp() {
    const LocalTime now = localNow();
    char milliseconds[16];  // room for any int, as -O3 checks
    std::snprintf(milliseconds, sizeof milliseconds, ".%03d", now.milliseconds);
    return formatted(now.fields, "%Y-%m-%d %H:%M:%S") + milliseconds;
}

void VXAppendToLogFile(std::string_view text) { logFile().append(text); }
