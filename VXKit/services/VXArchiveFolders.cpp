#include "VXKit/services/VXArchiveFolders.h"

#include "VXKit/foundation/VXLog.h"
#include "VXKit/foundation/VXUnicode.h"
#include "VXKit/services/VXRegexUtils.h"

#include "platform/foundation/PercentEscaping.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace {

// The decimal value of a name made only of digits (of any script, as the pattern's \d takes
// them).
uint64_t decimalValueOf(const std::string& digits) {
    const std::u16string units = VXUTF16(digits);
    uint64_t value = 0;
    for (size_t i = 0; i < units.size();) {
        UChar32 c;
        U16_NEXT(units.data(), i, units.size(), c);
        value = value * 10 + static_cast<uint64_t>(std::max(0, u_charDigitValue(c)));
    }
    return value;
}

}  // namespace

std::vector<uint64_t> VXArchiveFolders::numberedFoldersInFolder(const std::filesystem::path& folder) {
    std::vector<uint64_t> numbers;
    static const auto numberedName = VXRegexWithPattern("^\\d{1,17}$");
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    size_t looked = 0;
    for (; !error && entries != std::filesystem::directory_iterator() && looked < kMaxEntriesLooked;
         entries.increment(error), ++looked) {
        const std::string name = entries->path().filename().string();
        // The entry itself: a link to a folder is not a folder.
        std::error_code unreadable;
        const bool isFolder = std::filesystem::is_directory(entries->symlink_status(unreadable));
        if (!isFolder) continue;
        // A name is one short item, which no search of this pattern gives up on; one that did
        // would only leave its number to be taken again, and folders are made exclusively.
        const auto match = numberedName->matches(VXUTF16(name), 1);
        if (match.ok() && !match->empty()) numbers.push_back(decimalValueOf(name));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::optional<std::string> VXArchiveFolders::nextNumberForFolder(const std::filesystem::path& folder) {
    const auto numbers = numberedFoldersInFolder(folder);
    if (numbers.empty()) return "1";
    if (numbers.back() < kArchiveNumberLimit) return std::to_string(numbers.back() + 1);
    VXLogError("No more archive numbers.");
    return std::nullopt;
}

std::optional<std::filesystem::path> VXArchiveFolders::nextSubfolderForFolder(const std::filesystem::path& folder,
                                                                              bool create) {
    const auto number = nextNumberForFolder(folder);
    if (!number) return std::nullopt;
    if (!create) return folder / *number;

    const auto creationFailed = [](const std::filesystem::path& subfolder, std::error_code error) {
        VXLogError("Error creating folder " + platform::fileURLString(subfolder, true) + " : " + error.message());
        return std::nullopt;
    };
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return creationFailed(folder / *number, error);
    // The listing may not show every numbered folder, and another caller may make the same
    // number meanwhile: a folder counts as handed out only when this call made it. Each number
    // taken already is an entry of the folder, so the search ends.
    for (uint64_t next = std::stoull(*number);; ++next) {
        const std::filesystem::path subfolder = folder / std::to_string(next);
        if (::mkdir(subfolder.c_str(), 0777) == 0) return subfolder;
        if (errno != EEXIST) return creationFailed(subfolder, {errno, std::generic_category()});
        if (next >= kArchiveNumberLimit) {
            VXLogError("No more archive numbers.");
            return std::nullopt;
        }
    }
}
