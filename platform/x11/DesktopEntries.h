#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

// The applications installed on the desktop, as their desktop files describe them
// ($XDG_DATA_HOME/applications and the applications folder of each of $XDG_DATA_DIRS). An
// application's identifier is its desktop-file id ("gtk3-widget-factory" for
// gtk3-widget-factory.desktop; "org-example-App" for org/example/App.desktop), the first folder
// that has one winning. The files are read once, at the first question. Thread-safe.
class DesktopEntries {
public:
    struct Entry {
        std::string identifier;
        std::filesystem::path path;
        std::string name;
        // The command line's words with the field codes (%u, %F, …) taken out, and where the
        // address or file went (-1: nowhere).
        std::vector<std::string> command;
        int targetIndex = -1;
    };

    static const DesktopEntries& shared();
    // From the folders given, first first (for tests).
    explicit DesktopEntries(std::vector<std::filesystem::path> folders);

    // Every application, by identifier (those the desktop's menus leave out too).
    std::vector<Entry> all() const;
    std::optional<Entry> byIdentifier(std::string_view identifier) const;
    std::optional<Entry> atPath(const std::filesystem::path& path) const;
    // The entry whose command runs that program (by its path, or its name on the PATH).
    std::optional<Entry> forExecutable(const std::filesystem::path& program) const;

    // The words of a desktop file's Exec value: quoting as the desktop-entry rules write it,
    // field codes left out, "%%" kept as "%"; `targetIndex` becomes the place of %u, %U, %f or
    // %F. Nothing for a value that does not parse (an open quote).
    static std::optional<std::vector<std::string>> splitCommand(std::string_view exec, int& targetIndex);
    // The command that opens `target` with the entry's application.
    static std::vector<std::string> commandFor(const Entry& entry, const std::string& target);

private:
    void load() const;
    static std::optional<Entry> parse(const std::filesystem::path& path, std::string identifier);

    std::vector<std::filesystem::path> folders_;
    mutable std::once_flag loaded_;
    mutable std::vector<Entry> entries_;
};

}  // namespace platform::x11
