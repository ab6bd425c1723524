#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Signs and verifies folder packages with RSA (PKCS #1 v1.5 over SHA-1), keeping the signatures
// in the package as "_Signature.plist" (see VXPackageSignatureFile).
//
// The second form ("Signature 2") covers the package manifest (VXPackageManifest): the folder's
// name and every item below it, hidden ones too, each with its relative path, and each file with
// its length and contents. Every signing writes it, and a package that carries it is judged by
// it alone.
//
// The first form ("Signature") is the digest of hashOfPackage: the folder's name, then for each
// visible file, in the order of sortedArrayOfContents, "+++", its name (without its sub-folder
// path), "+++" and its contents. That stream leaves out where files lie and where one ends, so
// one first-form signature fits many packages: signed over a package with a sub-folder, or with
// "+++" inside a file, it also fits the same files moved to the top, or cut at a "+++" into a
// file the signer never saw. Signing adds it only for packages of visible files all at the top
// whose stream reads back one way (VXLegacyStreamCheck), so that readers knowing only the first
// form can check them. Verifying refuses a signature file that holds the first form alone ("needs
// a new signature"), unless the caller opts in (FirstFormOnly::acceptedForFlatPackages).
//
// Signing checks each signature it makes with the key before anything is written: a key that
// cannot sign (a damaged private exponent, a modulus of nothing) fails the signing.
//
// A package holding a link anywhere, an item that is neither a folder nor a regular file, an
// item that cannot be read, or a signature file below its top can be neither signed nor
// verified. Links are never followed.
//
// The key pair is the caller's (setUpKeys); set it up before signing or verifying starts.
class VXPackageSigner {
public:
    static constexpr std::string_view kSignatureFileName = "_Signature.plist";
    // The digest stops when more than this has been taken in before an item.
    static constexpr uint64_t kMaxDigestBytes = 100u << 20;

    // What verifying makes of a signature file that holds the first form alone.
    enum class FirstFormOnly {
        // Refused: it cannot say which package was signed.
        refused,
        // For callers that must still take packages signed before the second form existed: such a
        // signature vouches for a package of visible files all at its top whose stream reads back
        // one way, and for nothing else. The caller accepts that it cannot tell that package from
        // the one the signer saw, when that one held sub-folders or "+++" inside its files.
        acceptedForFlatPackages,
    };

    // Replaces the process-wide key: "Public Key" is the modulus, "Private Key" the private
    // exponent (data, unsigned big-endian); the public exponent is 3. Verifying needs the
    // modulus, signing both.
    static void setUpKeys(const platform::Dictionary& keys);

    // Neither a symbolic link nor an alias file (and its kind could be read).
    static bool isRealFile(const std::filesystem::path& item);
    // Every visible non-folder item below the folder (folders entered, links not followed),
    // sorted case-insensitively by file-URL form; nullopt when a folder cannot be listed.
    static std::optional<std::vector<std::filesystem::path>> sortedArrayOfContents(const std::filesystem::path& folder);
    // The first form's 20-byte digest, leaving out items of these names wherever they lie;
    // nullopt (logged) when there is none.
    static std::optional<platform::Data> hashOfPackage(const std::filesystem::path& package,
                                                       const std::set<std::string, std::less<>>& ignoringFilenames);

    // Writes (or replaces) the package's signature file; false when nothing was written.
    static bool signExtensionAtURL(const std::filesystem::path& package);
    // Whether the signature file's signature matches the package: the second form when the file
    // holds it, else the first as `firstFormOnly` says.
    static bool verifyExtensionAtURL(const std::filesystem::path& package,
                                     FirstFormOnly firstFormOnly = FirstFormOnly::refused);
};
