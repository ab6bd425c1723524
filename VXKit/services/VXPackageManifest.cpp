#include "VXKit/services/VXPackageManifest.h"

#include "VXKit/foundation/VXUnicode.h"
#include "VXKit/services/VXPackageFileReader.h"
#include "VXKit/services/VXPackageSigner.h"
#include "VXKit/services/VXSHA1Stream.h"

#include "platform/foundation/PercentEscaping.h"

#include <array>

namespace fs = std::filesystem;
using Entry = VXPackageListing::Entry;
using Kind = VXPackageListing::Kind;

namespace {

constexpr std::string_view kMagic = "VXPackageSignature 2\n";

void appendNumber(VXSHA1Stream& stream, uint64_t number) {
    std::array<uint8_t, 8> bytes;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(number >> (8 * (bytes.size() - 1 - i)));
    stream.append(bytes);
}

void appendField(VXSHA1Stream& stream, std::string_view text) {
    appendNumber(stream, text.size());
    stream.append(text);
}

bool isSignatureFile(const Entry& entry) {
    return entry.depth == 0 && entry.relativePath == VXPackageSigner::kSignatureFileName;
}

// The length and digest of a file's contents; nullopt when it cannot be read.
struct FileDigest {
    uint64_t length;
    platform::Data digest;
};
std::optional<FileDigest> digestOfFile(const fs::path& file) {
    VXSHA1Stream contents;
    if (!VXPackageFileReader::read(file, [&](std::span<const uint8_t> piece) {
            contents.append(piece);
            return true;
        }))
        return std::nullopt;
    const uint64_t length = contents.length();
    return FileDigest{length, contents.finish()};
}

platform::Result<platform::Data> failure(std::string message) {
    return platform::Result<platform::Data>::failure(std::move(message));
}

}  // namespace

platform::Result<platform::Data> VXPackageManifest::digest(const fs::path& package, const std::vector<Entry>& entries,
                                                           uint64_t maxBytes) {
    std::error_code error;
    fs::path normal = fs::absolute(package, error).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    const std::string name = normal.filename().string();
    if (!VXIsValidUTF8(name))
        return failure("Could not get data from package name: " + platform::fileURLString(package, true));
    VXSHA1Stream manifest;
    manifest.append(kMagic);
    appendField(manifest, name);
    uint64_t listed = 0;
    for (const Entry& entry : entries) listed += isSignatureFile(entry) ? 0 : 1;
    appendNumber(manifest, listed);

    uint64_t taken = manifest.length();
    for (const Entry& entry : entries) {
        if (taken > maxBytes) return failure("Data big to continue hash");
        if (isSignatureFile(entry)) continue;
        const std::string url = platform::fileURLString(entry.path, entry.kind == Kind::Folder);
        if (entry.kind == Kind::Link) return failure("Package contains alias or symlink: " + url);
        if (entry.kind == Kind::Other || !VXIsValidUTF8(entry.relativePath))
            return failure("Could not load file name and data: " + url);
        manifest.append(entry.kind == Kind::Folder ? "d" : "f");
        appendField(manifest, entry.relativePath);
        taken += 1 + 8 + entry.relativePath.size();
        if (entry.kind != Kind::File) continue;
        const auto file = digestOfFile(entry.path);
        if (!file) return failure("Could not load file name and data: " + url);
        appendNumber(manifest, file->length);
        manifest.append(file->digest);
        taken += file->length;
    }
    return manifest.finish();
}
