// Signs a package laid out by arbitrary bytes, changes it as the rest of the bytes say (files
// written, removed, moved, joined at "+++" or split there, folders and links added, the package
// renamed, signature entries dropped, the signature file replaced by arbitrary bytes), and
// verifies it. Oracle: a package whose contents changed never verifies, and an untouched signed
// package always does.
//
// Input: a layout byte count, then for each item a kind byte, a path and contents; then a count
// of changes, each an operation byte and its arguments. Paths are made of a few names chosen to
// meet the signature's edges: "+" runs, hidden names, nested signature file names.
#include "VXKit/services/VXPackageSignatureFile.h"
#include "VXKit/services/VXPackageSigner.h"

#include "tests/VXKit/services/TestKeyPair.h"
#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNames[] = {
    "a", "b", "B", "a.txt", "+", "a+", "+b", "+++", "sub", ".hidden", "_Signature.plist", "x y", "\xC3\xA9"};
constexpr std::string_view kPackageNames[] = {"Fuzzed.bundle", "Fuzzed.bundlf", "Fuzzed+++a", "Fuzzed+"};
constexpr char kContentBytes[] = {'+', 'X', 'Y', 'a', 'b', '\n', '/', '\0'};

class Input {
public:
    explicit Input(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t byte() {
        if (bytes_.empty()) return 0;
        const uint8_t first = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return first;
    }
    std::string path() {
        std::string path;
        const int depth = byte() % 3;
        for (int i = 0; i <= depth; ++i) {
            if (i > 0) path += '/';
            path += kNames[byte() % std::size(kNames)];
        }
        return path;
    }
    // Mostly made of "+" and a few letters, so that separators turn up.
    std::string contents() {
        const size_t length = byte() % 12;
        std::string text;
        for (size_t i = 0; i < length; ++i) text += kContentBytes[byte() % std::size(kContentBytes)];
        return text;
    }
    std::span<const uint8_t> rest() {
        const auto all = bytes_;
        bytes_ = {};
        return all;
    }

private:
    std::span<const uint8_t> bytes_;
};

std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a package holds, as its user would judge a change: every item's path, kind and contents
// (a link's target), and the package's name. The signature file at the top is no part of it.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshotOf(const fs::path& package) {
    Snapshot snapshot{{"(name)", package.filename().string()}};
    std::error_code error;
    for (fs::recursive_directory_iterator items(package, error), end; !error && items != end; items.increment(error)) {
        const std::string relative = items->path().lexically_relative(package).generic_string();
        if (relative == VXPackageSigner::kSignatureFileName) {
            items.disable_recursion_pending();
            continue;
        }
        std::error_code unreadable;
        const fs::file_status status = items->symlink_status(unreadable);
        if (fs::is_symlink(status)) snapshot[relative] = "link " + fs::read_symlink(items->path(), unreadable).string();
        else if (fs::is_directory(status)) snapshot[relative] = "folder";
        else snapshot[relative] = "file " + readFile(items->path());
    }
    return snapshot;
}

void writeFile(const fs::path& file, std::string_view contents) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (!error && !fs::is_directory(fs::symlink_status(file, error)))
        (void)platform::AtomicFile::write(file, bytesOf(contents));
}

// The files of the package but its signature file, in order, for changes that pick one.
std::vector<fs::path> filesIn(const fs::path& package) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator items(package, error), end; !error && items != end; items.increment(error)) {
        std::error_code unreadable;
        if (fs::is_regular_file(items->symlink_status(unreadable)) &&
            items->path() != package / VXPackageSigner::kSignatureFileName)
            files.push_back(items->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Rewrites the signature file without one of its entries (or with the two swapped).
void editSignatures(const fs::path& package, int edit) {
    auto stored = platform::PropertyList::readFile(package / VXPackageSigner::kSignatureFileName);
    if (!stored.ok() || !stored->asDictionary()) return;
    platform::Dictionary& entries = *stored->asDictionary();
    const char* first = VXPackageSignatureFile::kFirstFormKey;
    const char* second = VXPackageSignatureFile::kSecondFormKey;
    if (edit == 0) entries.erase(second);
    else if (edit == 1) entries.erase(first);
    else if (entries.contains(first) && entries.contains(second)) std::swap(entries[first], entries[second]);
    (void)platform::PropertyList::writeFile(package / VXPackageSigner::kSignatureFileName, *stored,
                                            platform::PropertyList::Format::XML);
}

struct Change {
    fs::path package;
};

// The signature file's bytes, or a mark for anything else in its place.
std::string signatureFileOf(const fs::path& package) {
    const fs::path file = package / VXPackageSigner::kSignatureFileName;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::exists(status)) return "(none)";
    if (!fs::is_regular_file(status)) return "(not a file)";
    return "file " + readFile(file);
}

void applyChange(Input& input, Change& change) {
    const fs::path& package = change.package;
    const std::vector<fs::path> files = filesIn(package);
    const auto pickFile = [&]() -> std::optional<fs::path> {
        if (files.empty()) return std::nullopt;
        return files[input.byte() % files.size()];
    };
    std::error_code error;
    switch (input.byte() % 11) {
        case 0: {
            // Read one after the other: the order of a call's arguments is not fixed.
            const fs::path file = package / input.path();
            writeFile(file, input.contents());
            break;
        }
        case 1:
            if (const auto file = pickFile()) fs::remove(*file, error);
            break;
        case 2:
            if (const auto file = pickFile()) {
                const fs::path to = package / input.path();
                fs::create_directories(to.parent_path(), error);
                if (!fs::exists(fs::symlink_status(to, error))) fs::rename(*file, to, error);
            }
            break;
        case 3: fs::create_directories(package / input.path(), error); break;
        case 4: {  // two files joined: a gets a "+++" b's name "+++" b's contents, b goes
            const auto a = pickFile(), b = pickFile();
            if (a && b && *a != *b) {
                writeFile(*a, readFile(*a) + "+++" + b->filename().string() + "+++" + readFile(*b));
                fs::remove(*b, error);
            }
            break;
        }
        case 5:  // a file split at its first "+++" into itself and the file the next part names
            if (const auto file = pickFile()) {
                const std::string text = readFile(*file);
                const size_t first = text.find("+++");
                const size_t second = first == std::string::npos ? first : text.find("+++", first + 3);
                if (second != std::string::npos) {
                    const std::string name = text.substr(first + 3, second - first - 3);
                    writeFile(*file, text.substr(0, first));
                    if (!name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
                        name != "." && name != "..")
                        writeFile(file->parent_path() / name, text.substr(second + 3));
                }
            }
            break;
        case 6: {
            const std::string_view target = kNames[input.byte() % std::size(kNames)];
            fs::create_symlink(target, package / input.path(), error);
            break;
        }
        case 7: {
            const fs::path renamed = package.parent_path() / kPackageNames[input.byte() % std::size(kPackageNames)];
            if (!fs::exists(renamed, error)) {
                fs::rename(package, renamed, error);
                if (!error) change.package = renamed;
            }
            break;
        }
        case 8: editSignatures(package, input.byte() % 3); break;
        case 9:  // the signature file replaced by whatever bytes remain
            (void)platform::AtomicFile::write(package / VXPackageSigner::kSignatureFileName, input.rest());
            break;
        default:
            if (const auto file = pickFile()) {
                std::string text = readFile(*file);
                text.push_back(static_cast<char>(input.byte()));
                writeFile(*file, text);
            }
            break;
    }
}

void fail(const char* what, const Snapshot& before, const Snapshot& after) {
    std::fprintf(stderr, "%s\nsigned:\n", what);
    for (const auto& [path, item] : before) std::fprintf(stderr, "  %s: %s\n", path.c_str(), item.c_str());
    std::fprintf(stderr, "verified:\n");
    for (const auto& [path, item] : after) std::fprintf(stderr, "  %s: %s\n", path.c_str(), item.c_str());
    std::abort();
}

struct Workspace {
    platform::test::ScratchFolder root;

    Workspace() {
        // FUZZ_LOG=1 shows the kit's log lines, to see why a package was refused.
        if (!std::getenv("FUZZ_LOG")) platform::SystemLog::setOutput(platform::SystemLog::Output::None);
        // Made once per run (no key ships with the sources); small, since only its use is fuzzed.
        VXPackageSigner::setUpKeys(vxkit::test::KeyPair::make(1024).both());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Workspace workspace;
    std::error_code error;
    for (const std::string_view name : kPackageNames) fs::remove_all(workspace.root / std::string(name), error);
    Input input({data, size});
    Change change{workspace.root / std::string(kPackageNames[0])};
    fs::create_directories(change.package);

    const int items = input.byte() % 7;
    for (int i = 0; i < items; ++i) {
        const bool folder = input.byte() & 1;
        const fs::path path = change.package / input.path();
        if (folder) fs::create_directories(path, error);
        else writeFile(path, input.contents());
    }
    const Snapshot before = snapshotOf(change.package);
    const bool signedOK = VXPackageSigner::signExtensionAtURL(change.package);
    const std::string signature = signatureFileOf(change.package);

    const int changes = input.byte() % 4;
    for (int i = 0; i < changes; ++i) applyChange(input, change);
    const Snapshot after = snapshotOf(change.package);
    const bool verified = VXPackageSigner::verifyExtensionAtURL(change.package);
    const bool signatureTouched = signatureFileOf(change.package) != signature;

    if (verified && !signedOK && !signatureTouched) fail("verified without a signature", before, after);
    if (verified && before != after) fail("a changed package verified", before, after);
    if (signedOK && !verified && before == after && !signatureTouched)
        fail("a signed, untouched package did not verify", before, after);
    return 0;
}
