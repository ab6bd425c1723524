#include "VXKit/services/VXFileNames.h"

#include "VXKit/foundation/VXUnicode.h"

#include <algorithm>

namespace {

constexpr size_t kMaxBaseNameUnits = 64;
constexpr int kMaxNumberSuffix = 20;

bool namesAnItem(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string safeBaseName(std::string_view baseName) {
    std::string safe(baseName);
    for (const char unsafe : {'/', ':', '?'}) std::replace(safe.begin(), safe.end(), unsafe, '-');
    const std::u16string units = VXUTF16(safe);
    return VXUTF8FromUTF16(VXUTF16Prefix(units, kMaxBaseNameUnits));
}

}  // namespace

std::optional<std::filesystem::path> VXPathForNameInFolder(const std::filesystem::path& folder, std::string_view name) {
    if (!namesAnItem(name)) return std::nullopt;
    return folder / std::filesystem::path(std::string(name));
}

bool VXNameExistsInFolder(const std::filesystem::path& folder, std::string_view name) {
    const auto path = VXPathForNameInFolder(folder, name);
    std::error_code error;
    return path && std::filesystem::exists(std::filesystem::symlink_status(*path, error));
}

std::optional<std::string> VXUniqueFileName(const std::filesystem::path& folder, std::string_view baseName,
                                            std::string_view extension) {
    const std::string base = safeBaseName(baseName);
    for (int number = 0; number <= kMaxNumberSuffix; ++number) {
        std::string candidate = base;
        if (number > 0) candidate += " " + std::to_string(number);
        candidate += extension;
        if (!namesAnItem(candidate)) return std::nullopt;
        if (!VXNameExistsInFolder(folder, candidate)) return candidate;
    }
    return std::nullopt;
}
