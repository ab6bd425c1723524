#include "VXKit/services/VXPackageSigner.h"

#include "VXKit/foundation/VXLog.h"
#include "VXKit/foundation/VXUnicode.h"
#include "VXKit/services/VXLegacyStreamCheck.h"
#include "VXKit/services/VXPackageFileReader.h"
#include "VXKit/services/VXPackageListing.h"
#include "VXKit/services/VXPackageManifest.h"
#include "VXKit/services/VXPackageSignatureFile.h"
#include "VXKit/services/VXRSAKey.h"
#include "VXKit/services/VXSHA1Digest.h"
#include "VXKit/services/VXSHA1Stream.h"

#include "platform/foundation/PercentEscaping.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <tuple>

namespace fs = std::filesystem;
using Entry = VXPackageListing::Entry;
using Kind = VXPackageListing::Kind;

namespace {

constexpr std::string_view kSeparator = "+++";

// The process-wide key. Replacing it while another thread signs is safe: that thread keeps the
// key it took.
struct KeyHolder {
    std::mutex mutex;
    std::shared_ptr<const VXRSAKey> key;
};

KeyHolder& keyHolder() {
    static KeyHolder holder;
    return holder;
}

std::shared_ptr<const VXRSAKey> currentKey() {
    KeyHolder& holder = keyHolder();
    std::lock_guard lock(holder.mutex);
    return holder.key;
}

const platform::Data* dataEntry(const platform::Dictionary& keys, std::string_view name) {
    const auto found = keys.find(name);
    return found == keys.end() ? nullptr : found->second.asData();
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The last component of the package's path, whether or not it ends with a slash.
std::string packageName(const fs::path& package) {
    std::error_code error;
    fs::path normal = fs::absolute(package, error).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    return normal.filename().string();
}

std::string urlOf(const Entry& entry) { return platform::fileURLString(entry.path, entry.kind == Kind::Folder); }

// Appends "+++" name "+++" contents for one item; false when the name is not UTF-8 or the
// contents cannot be read. The check, when given, sees the name and the contents as parts.
bool appendItem(VXSHA1Stream& digest, const std::string& name, const fs::path& item, VXLegacyStreamCheck* check) {
    if (!VXIsValidUTF8(name)) return false;
    digest.append(kSeparator);
    digest.append(name);
    digest.append(kSeparator);
    if (check) {
        check->begin();
        check->append(name);
        check->end();
        check->begin();
    }
    const bool read = VXPackageFileReader::read(item, [&](std::span<const uint8_t> piece) {
        digest.append(piece);
        if (check) check->append(piece);
        return true;
    });
    if (check) check->end();
    return read;
}

// The first form's digest, as hashOfPackage describes it.
std::optional<platform::Data> legacyDigest(const fs::path& package, const std::set<std::string, std::less<>>& ignoring,
                                           VXLegacyStreamCheck* check) {
    std::error_code error;
    const bool isPackageFolder = fs::is_directory(package, error);
    const std::string packageURL = platform::fileURLString(package, isPackageFolder);
    // The bytes are digested as they come rather than gathered first; the digest is the same.
    VXSHA1Stream digest;
    if (isPackageFolder) {
        const std::string folderName = packageName(package);
        if (!VXIsValidUTF8(folderName)) {
            VXLogError("Could not get data from package name: " + packageURL);
            return std::nullopt;
        }
        digest.append(folderName);
        if (check) {
            check->begin();
            check->append(folderName);
            check->end();
        }
        const auto items = VXPackageSigner::sortedArrayOfContents(package);
        if (!items) {
            VXLogError("Could not load file name and data: " + packageURL);
            return std::nullopt;
        }
        for (const fs::path& item : *items) {
            if (digest.length() > VXPackageSigner::kMaxDigestBytes) {
                VXLogError("Data big to continue hash");
                return std::nullopt;
            }
            const std::string name = item.filename().string();
            if (ignoring.contains(name)) continue;
            if (!VXPackageSigner::isRealFile(item)) {
                VXLogError("Package contains alias or symlink: " + platform::fileURLString(item, false));
                return std::nullopt;
            }
            if (!appendItem(digest, name, item, check)) {
                VXLogError("Could not load file name and data: " + platform::fileURLString(item, false));
                return std::nullopt;
            }
        }
    }
    if (digest.length() == 0) {
        VXLogError("No data to hash for package: " + packageURL);
        return std::nullopt;
    }
    return digest.finish();
}

const std::set<std::string, std::less<>>& signatureFileOnly() {
    static const std::set<std::string, std::less<>> names{std::string(VXPackageSigner::kSignatureFileName)};
    return names;
}

bool isTopSignatureFile(const Entry& entry) {
    return entry.depth == 0 && entry.relativePath == VXPackageSigner::kSignatureFileName;
}

// Every item of the package, or nullopt (logged) when it is no folder, cannot be listed, or
// holds a signature file below its top: a package holds one signature, for all of it.
std::optional<std::vector<Entry>> signableEntries(const fs::path& package) {
    std::error_code error;
    if (!fs::is_directory(package, error)) {
        VXLogError("No data to hash for package: " + platform::fileURLString(package, false));
        return std::nullopt;
    }
    auto entries = VXPackageListing::list(package);
    if (!entries) {
        VXLogError("Could not load file name and data: " + platform::fileURLString(package, true));
        return std::nullopt;
    }
    for (const Entry& entry : *entries)
        if (entry.depth > 0 && entry.path.filename() == VXPackageSigner::kSignatureFileName) {
            VXLogError("Package contains a nested signature file: " + urlOf(entry));
            return std::nullopt;
        }
    return entries;
}

// Whether the first form can vouch for this package at all: only visible regular files, all at
// its top, so that no file can change place unseen and nothing lies outside the stream.
bool firstFormCanCover(const std::vector<Entry>& entries) {
    return std::all_of(entries.begin(), entries.end(), [](const Entry& entry) {
        return isTopSignatureFile(entry) || (entry.kind == Kind::File && entry.depth == 0 && !entry.hidden);
    });
}

// The first form's digest when the package is one it can vouch for and its stream reads back
// one way only; nullopt otherwise.
std::optional<platform::Data> unambiguousLegacyDigest(const fs::path& package, const std::vector<Entry>& entries) {
    if (!firstFormCanCover(entries)) return std::nullopt;
    VXLegacyStreamCheck check;
    auto digest = legacyDigest(package, signatureFileOnly(), &check);
    if (!digest || !check.unambiguous()) return std::nullopt;
    return digest;
}

std::optional<platform::Data> manifestDigest(const fs::path& package, const std::vector<Entry>& entries) {
    auto digest = VXPackageManifest::digest(package, entries, VXPackageSigner::kMaxDigestBytes);
    if (!digest) {
        VXLogError(digest.error().message);
        return std::nullopt;
    }
    return std::move(*digest);
}

// The key's signature of the digest, once the key has verified it: a key whose private exponent
// does not match its modulus signs without complaint, and its signatures fit no package.
std::optional<platform::Data> checkedSignature(const VXRSAKey& key, const platform::Data& digest,
                                               const fs::path& package) {
    auto signature = key.signSHA1Digest(digest);
    if (signature && key.verifySHA1Digest(digest, *signature)) return signature;
    VXLogError("Signing key does not verify its own signature: " + platform::fileURLString(package, true));
    return std::nullopt;
}

}  // namespace

void VXPackageSigner::setUpKeys(const platform::Dictionary& keys) {
    auto key = VXRSAKey::make(dataEntry(keys, "Public Key"), dataEntry(keys, "Private Key"));
    KeyHolder& holder = keyHolder();
    std::lock_guard lock(holder.mutex);
    holder.key = std::move(key);
}

bool VXPackageSigner::isRealFile(const fs::path& item) {
    // This platform has no alias files; symbolic links are what can point out of a package.
    std::error_code error;
    const fs::file_status status = fs::symlink_status(item, error);
    return !error && fs::exists(status) && !fs::is_symlink(status);
}

std::optional<std::vector<fs::path>> VXPackageSigner::sortedArrayOfContents(const fs::path& folder) {
    const auto entries = VXPackageListing::list(folder);
    if (!entries) return std::nullopt;
    struct Sorted {
        std::string foldedURL, url;
        const Entry* entry;
    };
    std::vector<Sorted> visible;
    for (const Entry& entry : *entries) {
        if (entry.hidden) continue;
        std::string url = urlOf(entry);
        visible.push_back({lowerCase(url), std::move(url), &entry});
    }
    // Case-insensitive order of the address forms (all ASCII), then exact order between equals,
    // so that the order never depends on the listing's.
    std::sort(visible.begin(), visible.end(), [](const Sorted& a, const Sorted& b) {
        return std::tie(a.foldedURL, a.url) < std::tie(b.foldedURL, b.url);
    });
    std::vector<fs::path> files;
    for (const Sorted& item : visible)
        if (item.entry->kind != Kind::Folder) files.push_back(item.entry->path);
    return files;
}

std::optional<platform::Data> VXPackageSigner::hashOfPackage(
    const fs::path& package, const std::set<std::string, std::less<>>& ignoringFilenames) {
    return legacyDigest(package, ignoringFilenames, nullptr);
}

bool VXPackageSigner::signExtensionAtURL(const fs::path& package) {
    const auto key = currentKey();
    if (!key) return false;
    const auto entries = signableEntries(package);
    if (!entries) return false;
    const auto manifest = manifestDigest(package, *entries);
    if (!manifest) return false;
    VXPackageSignatureFile file;
    file.secondForm = checkedSignature(*key, *manifest, package);
    if (!file.secondForm) return false;
    // Readers that know only the first form can still check a package it can vouch for.
    if (const auto legacy = unambiguousLegacyDigest(package, *entries)) {
        file.firstForm = checkedSignature(*key, *legacy, package);
        if (!file.firstForm) return false;
    }
    return file.write(package);
}

bool VXPackageSigner::verifyExtensionAtURL(const fs::path& package, FirstFormOnly firstFormOnly) {
    const auto key = currentKey();
    const auto file = VXPackageSignatureFile::read(package);
    if (!key || !file) return false;
    const auto entries = signableEntries(package);
    if (!entries) return false;
    // A package with the second form is judged by it alone: dropping it would leave a weaker
    // check.
    if (file->secondForm) {
        const auto manifest = manifestDigest(package, *entries);
        return manifest && key->verifySHA1Digest(*manifest, *file->secondForm);
    }
    // The first form alone binds neither paths nor file ends: only a caller that opted in takes
    // it, and then only for a package where it reads one way.
    const auto legacy = firstFormOnly == FirstFormOnly::acceptedForFlatPackages
                            ? unambiguousLegacyDigest(package, *entries)
                            : std::nullopt;
    if (!legacy) {
        VXLogError("Package needs a new signature: " + platform::fileURLString(package, true));
        return false;
    }
    return key->verifySHA1Digest(*legacy, *file->firstForm);
}
