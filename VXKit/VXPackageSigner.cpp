#include "VXKit/VXPackageSigner.h"

#include "VXKit/VXLog.h"
#include "VXKit/VXPackageFileReader.h"
#include "VXKit/VXRSAKey.h"
#include "VXKit/VXSHA1Digest.h"
#include "VXKit/VXSHA1Stream.h"
#include "VXKit/VXUnicode.h"

#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "+++";
constexpr size_t kMaxSignatureFileBytes = 1u << 20;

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

bool isHidden(const fs::path& item) {
    return item.filename().string().starts_with('.');
}

// The item itself, links not followed; nullopt when its kind cannot be read.
std::optional<fs::file_status> statusOf(const fs::path& item) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(item, error);
    if (error || status.type() == fs::file_type::not_found) return std::nullopt;
    return status;
}

struct ListedItem {
    fs::path path;
    std::string foldedURL;  // lower case
    std::string url;
    bool isDirectory;
};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Every visible item below the folder, folders included; items whose kind cannot be read stay
// out. False when a folder cannot be listed.
bool listVisibleItems(const fs::path& folder, std::vector<ListedItem>& items) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path item = entries->path();
        const auto status = statusOf(item);
        if (isHidden(item) || !status) continue;
        const bool isDirectory = fs::is_directory(*status);
        std::string url = platform::fileURLString(item, isDirectory);
        items.push_back({item, lowerCase(url), std::move(url), isDirectory});
        if (isDirectory && !listVisibleItems(item, items)) return false;
    }
    return !error;
}

// Case-insensitive order of the address forms (all ASCII), then exact order between equals, so
// that the digest never depends on the order of the listing.
bool precedes(const ListedItem& a, const ListedItem& b) {
    return std::tie(a.foldedURL, a.url) < std::tie(b.foldedURL, b.url);
}

// The last component of the package's path, whether or not it ends with a slash.
std::string packageName(const fs::path& package) {
    std::error_code error;
    fs::path normal = fs::absolute(package, error).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    return normal.filename().string();
}

// Appends "+++" name "+++" contents for one item; false when the name is not UTF-8 or the
// contents cannot be read.
bool appendItem(VXSHA1Stream& digest, const std::string& name, const fs::path& item) {
    if (!VXIsValidUTF8(name)) return false;
    digest.append(kSeparator);
    digest.append(name);
    digest.append(kSeparator);
    return VXPackageFileReader::read(item, [&](std::span<const uint8_t> piece) {
        digest.append(piece);
        return true;
    });
}

std::optional<platform::Data> storedSignature(const fs::path& package) {
    const auto bytes = VXPackageFileReader::readAll(package / VXPackageSigner::kSignatureFileName,
                                                    kMaxSignatureFileBytes);
    if (!bytes) return std::nullopt;
    const auto contents = platform::PropertyList::parse(*bytes);
    if (!contents || !contents->isDictionary()) return std::nullopt;
    const platform::Value* signature = contents->find("Signature");
    if (!signature || !signature->asData()) return std::nullopt;
    return *signature->asData();
}

const std::set<std::string, std::less<>>& signatureFileOnly() {
    static const std::set<std::string, std::less<>> names{
        std::string(VXPackageSigner::kSignatureFileName)};
    return names;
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
    const auto status = statusOf(item);
    return status && !fs::is_symlink(*status);
}

std::optional<std::vector<fs::path>> VXPackageSigner::sortedArrayOfContents(
    const fs::path& folder) {
    std::vector<ListedItem> items;
    if (!listVisibleItems(folder, items)) return std::nullopt;
    std::sort(items.begin(), items.end(), precedes);
    std::vector<fs::path> files;
    for (const ListedItem& item : items)
        if (!item.isDirectory) files.push_back(item.path);
    return files;
}

std::optional<platform::Data> VXPackageSigner::hashOfPackage(
    const fs::path& package, const std::set<std::string, std::less<>>& ignoringFilenames) {
    std::error_code error;
    const bool isPackageFolder = fs::is_directory(package, error);
    const std::string packageURL = platform::fileURLString(package, isPackageFolder);
    // The bytes are digested as they come rather than gathered first; the digest is the same.
    VXSHA1Stream digest;
    if (isPackageFolder) {
        const std::string name = packageName(package);
        if (!VXIsValidUTF8(name)) {
            VXLogError("Could not get data from package name: " + packageURL);
            return std::nullopt;
        }
        digest.append(name);
        const auto items = sortedArrayOfContents(package);
        if (!items) {
            VXLogError("Could not load file name and data: " + packageURL);
            return std::nullopt;
        }
        for (const fs::path& item : *items) {
            if (digest.length() > kMaxDigestBytes) {
                VXLogError("Data big to continue hash");
                return std::nullopt;
            }
            const std::string name = item.filename().string();
            if (ignoringFilenames.contains(name)) continue;
            if (!isRealFile(item)) {
                VXLogError("Package contains alias or symlink: " +
                           platform::fileURLString(item, false));
                return std::nullopt;
            }
            if (!appendItem(digest, name, item)) {
                VXLogError("Could not load file name and data: " +
                           platform::fileURLString(item, false));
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

bool VXPackageSigner::signExtensionAtURL(const fs::path& package) {
    const auto key = currentKey();
    const auto packageDigest = hashOfPackage(package, signatureFileOnly());
    if (!key || !packageDigest || packageDigest->size() != kVXSHA1DigestLength) return false;
    const auto signature = key->signSHA1Digest(*packageDigest);
    if (!signature) return false;
    const platform::Value contents = platform::Value::dictionary({{"Signature", *signature}});
    return platform::PropertyList::writeFile(package / kSignatureFileName, contents,
                                             platform::PropertyList::Format::XML)
        .ok();
}

bool VXPackageSigner::verifyExtensionAtURL(const fs::path& package) {
    const auto key = currentKey();
    const auto signature = storedSignature(package);
    if (!key || !signature) return false;
    const auto packageDigest = hashOfPackage(package, signatureFileOnly());
    return packageDigest && packageDigest->size() == kVXSHA1DigestLength &&
           key->verifySHA1Digest(*packageDigest, *signature);
}
