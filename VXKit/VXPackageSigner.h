#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Signs and verifies folder packages. One SHA-1 digest covers the package folder's name, then
// for each visible non-folder item below it, in the order of sortedArrayOfContents, "+++", the
// item's name (without its sub-folder path), "+++" and its contents; the digest is signed with
// RSA (PKCS #1 v1.5 over SHA-1) and the signature kept in the package as "_Signature.plist",
// which the digest leaves out. Hidden items (names beginning with a dot) are no part of a
// package. A package holding a link anywhere, or an item that cannot be read, can be neither
// signed nor verified. Links are never followed.
//
// The key pair is the caller's (setUpKeys); set it up before signing or verifying starts.
class VXPackageSigner {
public:
    static constexpr std::string_view kSignatureFileName = "_Signature.plist";
    // The digest stops when more than this has been taken in before an item.
    static constexpr uint64_t kMaxDigestBytes = 100u << 20;

    // Replaces the process-wide key: "Public Key" is the modulus, "Private Key" the private
    // exponent (data, unsigned big-endian); the public exponent is 3. Verifying needs the
    // modulus, signing both.
    static void setUpKeys(const platform::Dictionary& keys);

    // Neither a symbolic link nor an alias file (and its kind could be read).
    static bool isRealFile(const std::filesystem::path& item);
    // Every visible non-folder item below the folder (folders entered, links not followed),
    // sorted case-insensitively by file-URL form; nullopt when a folder cannot be listed.
    static std::optional<std::vector<std::filesystem::path>> sortedArrayOfContents(
        const std::filesystem::path& folder);
    // The 20-byte digest, leaving out items of these names wherever they lie; nullopt (logged)
    // when there is none.
    static std::optional<platform::Data> hashOfPackage(
        const std::filesystem::path& package,
        const std::set<std::string, std::less<>>& ignoringFilenames);

    // Writes (or replaces) the package's signature file; false when nothing was written.
    static bool signExtensionAtURL(const std::filesystem::path& package);
    // Whether the signature file's signature matches the package.
    static bool verifyExtensionAtURL(const std::filesystem::path& package);
};
