#include "VXKit/services/VXArchiveRecord.h"

#include "VXKit/services/VXArchiveFileName.h"
#include "VXKit/services/VXPackageFileReader.h"

#include "platform/foundation/AtomicFile.h"

namespace {

// Far more names than an item has types.
constexpr size_t kMaxRecordBytes = 1u << 20;

}  // namespace

std::vector<std::string> VXArchiveRecord::namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    const auto contents = VXPackageFileReader::readAll(folder / kFileName, kMaxRecordBytes);
    if (!contents) return names;
    const std::string_view text(reinterpret_cast<const char*>(contents->data()), contents->size());
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view name = text.substr(start, end - start);
        // Only names of the stored form: never "..", a path, or another kind of file.
        if (VXArchiveFileName::parse(name)) names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

platform::Result<platform::Done> VXArchiveRecord::write(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return platform::AtomicFile::write(folder / kFileName,
                                       std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
