#include "platform/x11/DesktopEntries.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>

namespace platform::x11 {

namespace {

constexpr std::uintmax_t kLargestFile = 256 * 1024;

std::vector<std::filesystem::path> folderList() {
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) folders.emplace_back(std::filesystem::path(dataHome) / "applications");
    else if (home && *home) folders.emplace_back(std::filesystem::path(home) / ".local/share/applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    size_t begin = 0;
    while (begin <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', begin), dirs.size());
        if (end > begin) folders.emplace_back(std::filesystem::path(dirs.substr(begin, end - begin)) / "applications");
        begin = end + 1;
    }
    return folders;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

DesktopEntries::DesktopEntries(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

const DesktopEntries& DesktopEntries::shared() {
    static const DesktopEntries entries(folderList());
    return entries;
}

std::optional<std::vector<std::string>> DesktopEntries::splitCommand(std::string_view exec, int& targetIndex) {
    std::vector<std::string> words;
    targetIndex = -1;
    std::string word;
    bool inWord = false, quoted = false;
    auto finishWord = [&] {
        // A word that was only a field code other than the target's leaves nothing.
        if (inWord && (!word.empty() || targetIndex == static_cast<int>(words.size()))) words.push_back(word);
        word.clear();
        inWord = false;
    };
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else if (c == '\\' && i + 1 < exec.size()) word += exec[++i];
            else word += c;
        } else if (c == ' ' || c == '\t') {
            finishWord();
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == '%' && i + 1 < exec.size()) {
            inWord = true;
            const char code = exec[++i];
            if (code == '%') word += '%';
            else if (code == 'u' || code == 'U' || code == 'f' || code == 'F')
                targetIndex = static_cast<int>(words.size());
        } else {
            inWord = true;
            word += c;
        }
    }
    if (quoted) return std::nullopt;
    finishWord();
    return words;
}

std::vector<std::string> DesktopEntries::commandFor(const Entry& entry, const std::string& target) {
    std::vector<std::string> command = entry.command;
    if (entry.targetIndex >= 0 && entry.targetIndex < static_cast<int>(command.size())) {
        // The code stood alone or inside a word ("--url=%u"): the target goes where it stood.
        std::string& word = command[static_cast<size_t>(entry.targetIndex)];
        word = word + target;
    } else {
        command.push_back(target);
    }
    return command;
}

std::optional<DesktopEntries::Entry> DesktopEntries::parse(const std::filesystem::path& path, std::string identifier) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kLargestFile)
        return std::nullopt;
    std::ifstream file(path);
    Entry entry{std::move(identifier), path, {}, {}, -1};
    bool inMain = false, application = false, hidden = false;
    std::string line, exec;
    while (std::getline(file, line)) {
        if (!line.empty() && line.front() == '[') {
            inMain = trimmed(line) == "[Desktop Entry]";
            continue;
        }
        if (!inMain) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = trimmed(std::string_view(line).substr(0, equals));
        const std::string value = trimmed(std::string_view(line).substr(equals + 1));
        if (key == "Name") entry.name = value;
        else if (key == "Exec") exec = value;
        else if (key == "Type") application = value == "Application";
        else if (key == "Hidden") hidden = value == "true";
    }
    if (!application || hidden || exec.empty()) return std::nullopt;
    std::optional<std::vector<std::string>> words = splitCommand(exec, entry.targetIndex);
    if (!words || words->empty()) return std::nullopt;
    entry.command = std::move(*words);
    return entry;
}

void DesktopEntries::load() const {
    std::call_once(loaded_, [this] {
        std::set<std::string> seen;
        for (const std::filesystem::path& folder : folders_) {
            std::error_code error;
            auto it = std::filesystem::recursive_directory_iterator(folder, error);
            for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                const std::filesystem::path& path = it->path();
                if (path.extension() != ".desktop") continue;
                std::string id = std::filesystem::relative(path, folder, error).replace_extension().string();
                for (char& c : id)
                    if (c == '/') c = '-';
                if (!seen.insert(id).second) continue;  // an earlier folder's file wins
                if (std::optional<Entry> entry = parse(path, id)) entries_.push_back(std::move(*entry));
            }
        }
    });
}

std::vector<DesktopEntries::Entry> DesktopEntries::all() const {
    load();
    std::vector<Entry> entries = entries_;
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.identifier < b.identifier; });
    return entries;
}

std::optional<DesktopEntries::Entry> DesktopEntries::byIdentifier(std::string_view identifier) const {
    load();
    for (const Entry& entry : entries_)
        if (entry.identifier == identifier) return entry;
    return std::nullopt;
}

std::optional<DesktopEntries::Entry> DesktopEntries::atPath(const std::filesystem::path& path) const {
    load();
    for (const Entry& entry : entries_)
        if (entry.path == path) return entry;
    return std::nullopt;
}

std::optional<DesktopEntries::Entry> DesktopEntries::forExecutable(const std::filesystem::path& program) const {
    load();
    for (const Entry& entry : entries_) {
        const std::filesystem::path command = entry.command.front();
        if (command == program || (!command.has_parent_path() && command == program.filename())) return entry;
    }
    return std::nullopt;
}

}  // namespace platform::x11
