#pragma once

#include "platform/foundation/LoginItemList.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace platform::x11 {

// The login items as the desktop's autostart entries: each item a desktop file of the program's
// own in the autostart folder ($XDG_CONFIG_HOME/autostart, ~/.config/autostart), which the
// desktop runs at log-in. The file names the item's path (X-Stillpress-Item) and starts the
// program as it runs now (its executable, --desktop, its home); its name is the item's file name
// ("stillpress-Stillpress.app.desktop"). Files of other programs are never read as items, never
// changed. Files are written atomically. Autostart entries have no order: addFirst adds.
// Thread-safe.
class XdgAutostart final : public LoginItemList {
public:
    XdgAutostart(std::filesystem::path folder, std::filesystem::path executable, std::filesystem::path home);

    // The folder of the session: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
    static std::filesystem::path defaultFolder();

    std::vector<std::string> items() const override;
    void add(const std::string& path) override;
    void addFirst(const std::string& path) override { add(path); }
    void remove(const std::string& path) override;
    // The item's path, while something lies there.
    std::optional<std::string> resolvedPath(const std::string& item) const override;

    // The entry that starts the program for an item.
    std::string entryFor(const std::string& path) const;

private:
    std::filesystem::path fileFor(const std::string& path) const;
    // The items of the folder's entries with their files; the caller holds the lock.
    std::vector<std::pair<std::string, std::filesystem::path>> entriesLocked() const;

    const std::filesystem::path folder_;
    const std::filesystem::path executable_;
    const std::filesystem::path home_;
    mutable std::mutex mutex_;
};

}  // namespace platform::x11
