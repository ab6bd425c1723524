#include "VXKit/services/VXPackageSignatureFile.h"

#include "VXKit/services/VXPackageFileReader.h"
#include "VXKit/services/VXPackageSigner.h"

#include "platform/foundation/PropertyList.h"

namespace {

constexpr size_t kMaxSignatureFileBytes = 1u << 20;

std::optional<platform::Data> dataEntry(const platform::Value& contents, const char* key) {
    const platform::Value* entry = contents.find(key);
    if (!entry || !entry->asData()) return std::nullopt;
    return *entry->asData();
}

}  // namespace

std::optional<VXPackageSignatureFile> VXPackageSignatureFile::read(const std::filesystem::path& package) {
    const auto bytes =
        VXPackageFileReader::readAll(package / VXPackageSigner::kSignatureFileName, kMaxSignatureFileBytes);
    if (!bytes) return std::nullopt;
    const auto contents = platform::PropertyList::parse(*bytes);
    if (!contents || !contents->isDictionary()) return std::nullopt;
    VXPackageSignatureFile file{dataEntry(*contents, kFirstFormKey), dataEntry(*contents, kSecondFormKey)};
    if (!file.firstForm && !file.secondForm) return std::nullopt;
    return file;
}

bool VXPackageSignatureFile::write(const std::filesystem::path& package) const {
    platform::Dictionary contents;
    if (firstForm) contents.emplace(kFirstFormKey, *firstForm);
    if (secondForm) contents.emplace(kSecondFormKey, *secondForm);
    return platform::PropertyList::writeFile(package / VXPackageSigner::kSignatureFileName,
                                             platform::Value(std::move(contents)), platform::PropertyList::Format::XML)
        .ok();
}
