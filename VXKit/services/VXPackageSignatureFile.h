#pragma once

#include "platform/foundation/Value.h"

#include <filesystem>
#include <optional>

// The package's "_Signature.plist": a property-list dictionary whose "Signature" holds the
// first form of signature (over the name-and-contents stream) and "Signature 2" the second (over
// the package manifest). Either may be missing; readers that know only "Signature" read the file
// as they always did.
struct VXPackageSignatureFile {
    static constexpr const char* kFirstFormKey = "Signature";
    static constexpr const char* kSecondFormKey = "Signature 2";

    std::optional<platform::Data> firstForm;
    std::optional<platform::Data> secondForm;

    // nullopt when the file is missing, not a regular file, too large, not a dictionary, or
    // holds neither signature as data.
    static std::optional<VXPackageSignatureFile> read(const std::filesystem::path& package);
    // Written atomically as an XML property list, replacing the file (a link in its place goes,
    // never what it points to).
    bool write(const std::filesystem::path& package) const;
};
