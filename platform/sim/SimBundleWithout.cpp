#include "platform/sim/SimBundleWithout.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

#include <stdlib.h>

#include <system_error>

namespace platform::sim {

namespace {

constexpr const char* kInfo = "Info.plist";

std::filesystem::path temporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-bundle-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a folder for the bundle's copy", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

}  // namespace

SimBundleWithout::SimBundleWithout(const std::vector<std::string>& files, const std::vector<std::string>& infoKeys) {
    if (files.empty() && infoKeys.empty()) return;
    original_ = Bundle::mainBundle().resourcesPath();
    folder_ = temporaryFolder();
    const std::filesystem::path copy = folder_ / "Resources";
    try {
        std::filesystem::copy(original_, copy, std::filesystem::copy_options::recursive);
        for (const std::string& file : files) std::filesystem::remove_all(copy / file);
        if (!infoKeys.empty()) {
            Dictionary info = Bundle(original_).infoDictionary();
            for (const std::string& key : infoKeys) info.erase(key);
            if (!PropertyList::writeFile(copy / kInfo, Value(std::move(info)), PropertyList::Format::XML))
                throw std::filesystem::filesystem_error("cannot write the copy's Info.plist", copy / kInfo,
                                                        std::make_error_code(std::errc::io_error));
        }
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
    Bundle::setMainBundlePath(copy);
}

SimBundleWithout::~SimBundleWithout() {
    if (folder_.empty()) return;
    Bundle::setMainBundlePath(original_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string SimBundleWithout::faultOfFile(const std::string& file) {
    const std::filesystem::path path(file);
    bool leaves = path.empty() || path.is_absolute() || file == kInfo;
    for (const std::filesystem::path& part : path)
        if (part == "..") leaves = true;
    if (leaves) return "a missing resource is a file of the bundle's resources folder (not Info.plist), not " + file;
    std::error_code ignored;
    if (!std::filesystem::exists(Bundle::mainBundle().resourcesPath() / path, ignored))
        return "the bundle has no resource " + file;
    return {};
}

std::string SimBundleWithout::faultOfInfoKey(const std::string& key) {
    if (Bundle::mainBundle().objectForInfoDictionaryKey(key).isNull())
        return "the bundle's Info.plist has no key " + key;
    return {};
}

}  // namespace platform::sim
