#include "platform/x11/XdgAutostart.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SystemLog.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace platform::x11 {

namespace {

constexpr std::string_view kItemKey = "X-Stillpress-Item=";

// A value as a desktop file's Exec line takes it: quoted, with the characters that quoting
// itself uses escaped.
std::string quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One line of a desktop file holds no line break.
std::string oneLine(std::string value) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    std::replace(value.begin(), value.end(), '\r', ' ');
    return value;
}

}  // namespace

XdgAutostart::XdgAutostart(std::filesystem::path folder, std::filesystem::path executable, std::filesystem::path home)
    : folder_(std::move(folder)), executable_(std::move(executable)), home_(std::move(home)) {}

std::filesystem::path XdgAutostart::defaultFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::filesystem::path(config) / "autostart";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/") / ".config" / "autostart";
}

std::filesystem::path XdgAutostart::fileFor(const std::string& path) const {
    std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) name = "item";
    for (char& c : name)
        if (c == '/' || c == '\n' || c == '\r') c = '_';
    return folder_ / ("stillpress-" + name + ".desktop");
}

std::string XdgAutostart::entryFor(const std::string& path) const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Stillpress\n"
           "Comment=Clicks where the pointer rests\n"
           "Exec=" +
           quoted(executable_.string()) + " --desktop --home " + quoted(home_.string()) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n" +
           std::string(kItemKey) + oneLine(path) + "\n";
}

std::vector<std::pair<std::string, std::filesystem::path>> XdgAutostart::entriesLocked() const {
    std::vector<std::pair<std::string, std::filesystem::path>> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path file = it->path();
        if (file.extension() != ".desktop" || !file.filename().string().starts_with("stillpress-")) continue;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(kItemKey)) entries.emplace_back(line.substr(kItemKey.size()), file);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> XdgAutostart::items() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> items;
    for (const auto& [item, file] : entriesLocked()) items.push_back(item);
    return items;
}

void XdgAutostart::add(const std::string& path) {
    if (contains(path)) return;
    willChangeValueForKey(kItemsKey);
    {
        std::lock_guard lock(mutex_);
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        const std::string entry = entryFor(path);
        const Result<Done> written =
            AtomicFile::write(fileFor(path), std::span(reinterpret_cast<const uint8_t*>(entry.data()), entry.size()));
        if (!written) SystemLog::write(SystemLog::Level::Error, "login item not written: " + written.error().message);
    }
    didChangeValueForKey(kItemsKey);
}

void XdgAutostart::remove(const std::string& path) {
    if (!contains(path)) return;
    willChangeValueForKey(kItemsKey);
    {
        std::lock_guard lock(mutex_);
        for (const auto& [item, file] : entriesLocked()) {
            std::error_code error;
            if (item == path) std::filesystem::remove(file, error);
        }
    }
    didChangeValueForKey(kItemsKey);
}

std::optional<std::string> XdgAutostart::resolvedPath(const std::string& item) const {
    std::error_code error;
    if (!std::filesystem::exists(item, error)) return std::nullopt;
    return item;
}

}  // namespace platform::x11
