#pragma once

#include "VXKit/services/VXPackageListing.h"

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <string>
#include <vector>

// The digest of the second form of package signature: one SHA-1 over a manifest of the whole
// package that no other package shares. The manifest is "VXPackageSignature 2\n", the package
// folder's name, the number of items, then for each item below the package (hidden ones too,
// sorted by relative path) its kind ('d' folder, 'f' file), its relative path and, for a file,
// its length and the SHA-1 of its contents. Every name and path is preceded by its length, and
// numbers are 64-bit big-endian, so no two packages give one manifest: moving, renaming,
// splitting or joining files, or adding any item, changes it.
class VXPackageManifest {
public:
    // The digest, leaving out the signature file at the top of the package. A failure, with the
    // line to log, when an item is a link or neither a folder nor a regular file, a name is not
    // UTF-8, a file cannot be read, or more than maxBytes came before an item.
    static platform::Result<platform::Data> digest(const std::filesystem::path& package,
                                                   const std::vector<VXPackageListing::Entry>& entries,
                                                   uint64_t maxBytes);
};
