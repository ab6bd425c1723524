// Reads a pasteboard item archive from a folder laid out by arbitrary bytes, and archives an
// item of arbitrary types. Each line of the input is "<name>\t<contents>": a name beginning
// with "@" becomes a sub-folder, contents beginning with "->" a link to a file outside the
// folder. Reading never leaves the folder and keeps the saved order; an item that could be
// archived reads back whole; file names and their parsing agree.
#include "VXKit/services/VXArchiveFileName.h"
#include "VXKit/services/VXFileNames.h"
#include "VXKit/services/VXPasteboardItemArchive.h"

#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SystemLog.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Holds a line break, so no line of the input can carry it.
constexpr std::string_view kOutsideText = "outside\nthe archive";

struct Line {
    std::string name, contents;
};

std::vector<Line> linesOf(std::string_view input) {
    std::vector<Line> lines;
    while (!input.empty()) {
        const size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        const size_t tab = std::min(line.find('\t'), line.size());
        lines.push_back({std::string(line.substr(0, tab)), std::string(line.substr(std::min(tab + 1, line.size())))});
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    return lines;
}

std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool takeAll(const std::string&, const std::vector<std::string>&) { return true; }

struct Folders {
    platform::test::ScratchFolder root;
    fs::path archive = root.path() / "archive";
    fs::path outsideFile = root.path() / "outside.txt";

    Folders() {
        platform::SystemLog::setOutput(platform::SystemLog::Output::None);
        (void)platform::AtomicFile::write(outsideFile, bytesOf(kOutsideText));
    }
};

void readDamagedFolder(const Folders& folders, const std::vector<Line>& lines) {
    // The type number of each regular file that reading may take, by type.
    std::multimap<std::string, uint64_t> readable;
    for (const Line& line : lines) {
        const auto path = VXPathForNameInFolder(folders.archive, line.name);
        if (!path || fs::exists(fs::symlink_status(*path))) continue;
        if (line.name.starts_with('@')) {
            fs::create_directory(*path);
        } else if (line.contents.starts_with("->")) {
            fs::create_symlink(folders.outsideFile, *path);
        } else if (platform::AtomicFile::write(*path, bytesOf(line.contents))) {
            if (const auto name = VXArchiveFileName::parse(line.name)) readable.emplace(name->type, name->typeNumber);
        }
    }
    const auto item = VXPasteboardItemArchive::loadItemFromFolder(folders.archive, takeAll);
    if (item.has_value() != !readable.empty()) std::abort();
    if (!item) return;
    uint64_t lowest = 0;
    for (const std::string& type : item->types()) {
        const auto [first, last] = readable.equal_range(type);
        if (first == last || item->dataForType(type) == platform::Data(kOutsideText.begin(), kOutsideText.end()))
            std::abort();
        // Types come in the order of their (lowest) numbers.
        uint64_t number = UINT64_MAX;
        for (auto it = first; it != last; ++it) number = std::min(number, it->second);
        if (number < lowest) std::abort();
        lowest = number;
    }
}

void archiveTypes(const Folders& folders, const std::vector<Line>& lines) {
    platform::PasteboardItem item;
    for (const Line& line : lines) item.setString(line.name, line.contents);
    bool namable = true;
    const std::vector<std::string> types = item.types();
    for (size_t position = 0; position < types.size(); ++position) {
        const VXArchiveFileName expected{position, types[position], "txt"};
        const auto name = VXArchiveFileName::make(position, types[position], "txt");
        const auto parsed = name ? VXArchiveFileName::parse(*name) : std::nullopt;
        if (name && parsed != expected) std::abort();
        namable = namable && name && name->size() < 200;
    }
    fs::create_directory(folders.archive);
    const auto archive = VXPasteboardItemArchive::makeWithItem(item, folders.archive);
    if (namable && !archive) std::abort();
    if (archive && !item.types().empty() && archive->item() != item) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folders folders;
    const std::vector<Line> lines = linesOf(std::string_view(reinterpret_cast<const char*>(data), size));

    fs::remove_all(folders.archive);
    fs::create_directory(folders.archive);
    readDamagedFolder(folders, lines);

    fs::remove_all(folders.archive);
    archiveTypes(folders, lines);
    return 0;
}
