#include "VXKit/services/VXPackageSigner.h"

#include "VXKit/services/VXSHA1Digest.h"

#include "tests/VXKit/services/RecordedLog.h"
#include "tests/VXKit/services/TestKeyPair.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/IndependentReaders.h"

#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;
using platform::Data;
using platform::Dictionary;
using platform::Value;
using platform::test::ScratchFolder;
using vxkit::test::KeyPair;

Data asData(std::string_view text) { return Data(text.begin(), text.end()); }

// The second form's manifest, written out here from its description rather than by the code
// under test: what another reader of the format would compute.
class Manifest {
public:
    explicit Manifest(std::string_view packageName, uint64_t items) {
        append("VXPackageSignature 2\n");
        field(packageName);
        number(items);
    }
    Manifest& folder(std::string_view path) {
        append("d");
        field(path);
        return *this;
    }
    Manifest& file(std::string_view path, std::string_view contents) {
        append("f");
        field(path);
        number(contents.size());
        const Data digest = VXSHA1Digest(asData(contents));
        bytes_.insert(bytes_.end(), digest.begin(), digest.end());
        return *this;
    }
    const Data& bytes() const { return bytes_; }

private:
    void append(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    void number(uint64_t value) {
        for (int shift = 56; shift >= 0; shift -= 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
    void field(std::string_view text) {
        number(text.size());
        append(text);
    }
    Data bytes_;
};

class VXPackageSignerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        keys = std::make_unique<KeyPair>(KeyPair::make());
        otherKeys = std::make_unique<KeyPair>(KeyPair::make());
    }
    static void TearDownTestSuite() {
        keys.reset();
        otherKeys.reset();
    }

    VXPackageSignerTest() {
        VXPackageSigner::setUpKeys(keys->both());
        fs::create_directories(package / "sub");
        write("a.txt", "first");
        write("sub/b.txt", "second");
    }
    void write(const std::string& relative, const std::string& text) const {
        ScratchFolder::writeText(package / relative, text);
    }
    static std::string urlOf(const fs::path& path, bool folder = false) {
        return "file://" + path.string() + (folder ? "/" : "");
    }
    std::optional<Data> digest() const {
        return VXPackageSigner::hashOfPackage(package, {std::string(VXPackageSigner::kSignatureFileName)});
    }

    static inline std::unique_ptr<KeyPair> keys, otherKeys;
    vxkit::test::RecordedLog log;
    ScratchFolder scratch;
    const fs::path package = scratch / "Tool.extension";
};

TEST_F(VXPackageSignerTest, TheDigestCoversTheFolderNameThenEachVisibleFilesNameAndContents) {
    write("empty", "");
    write(".hidden", "left out");
    fs::create_directories(package / ".git");
    write(".git/config", "left out");
    EXPECT_EQ(digest(), VXSHA1Digest(asData("Tool.extension+++a.txt+++first+++empty+++"
                                            "+++b.txt+++second")));

    const fs::path emptyPackage = scratch / "Empty";
    fs::create_directories(emptyPackage);
    EXPECT_EQ(VXPackageSigner::hashOfPackage(emptyPackage, {}), VXSHA1Digest(asData("Empty")));
    EXPECT_TRUE(VXPackageSigner::signExtensionAtURL(emptyPackage));
    EXPECT_TRUE(VXPackageSigner::verifyExtensionAtURL(emptyPackage));
}

TEST_F(VXPackageSignerTest, ItemsSortCaseInsensitivelyByTheirEscapedAddresses) {
    fs::remove_all(package);
    fs::create_directories(package / "a");
    for (const char* name : {"B", "a.b", "a b", "a/x", "a-b", "A%"}) write(name, "");
    const auto items = VXPackageSigner::sortedArrayOfContents(package);
    ASSERT_TRUE(items);
    std::vector<std::string> names;
    for (const auto& item : *items) names.push_back(fs::relative(item, package).string());
    // A space is "%20", "%" is "%25": both sort before "-", which sorts before ".", then "/".
    EXPECT_EQ(names, (std::vector<std::string>{"a b", "A%", "a-b", "a.b", "a/x", "B"}));
}

TEST_F(VXPackageSignerTest, OnlyNamesNotPathsCountSoFilesMayChangeFolderInTheSameOrder) {
    const auto before = digest();
    fs::create_directories(package / "other");
    fs::rename(package / "sub" / "b.txt", package / "other" / "b.txt");
    EXPECT_EQ(digest(), before);
}

std::optional<Value> storedSignatures(const fs::path& package) {
    auto stored = platform::PropertyList::readFile(package / "_Signature.plist");
    if (!stored.ok()) return std::nullopt;
    return *stored;
}

TEST_F(VXPackageSignerTest, ASignedPackageVerifiesUntilAnythingInItChanges) {
    const auto signAgain = [this] { ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package)); };
    fs::path checked;  // where the package is verified
    const struct {
        const char* what;
        std::function<void()> change;
        bool stillVerifies;
    } cases[] = {
        {"nothing changed", [] {}, true},
        {"signed again", signAgain, true},
        {"a file changed", [&] { write("sub/b.txt", "Second"); }, false},
        {"a file added", [&] { write("sub/c.txt", ""); }, false},
        {"an empty file added", [&] { write("z", ""); }, false},
        {"an empty folder added", [&] { fs::create_directory(package / "empty"); }, false},
        {"a file removed", [&] { fs::remove(package / "a.txt"); }, false},
        {"a file moved to another folder",
         [&] {
             fs::create_directories(package / "other");
             fs::rename(package / "sub" / "b.txt", package / "other" / "b.txt");
         },
         false},
        {"two files joined into one",
         [&] {
             write("a.txt", "first+++b.txt+++second");
             fs::remove_all(package / "sub");
         },
         false},
        {"a file split in two",
         [&] {
             write("sub/b.txt", "sec");
             write("sub/b.txu", "ond");
         },
         false},
        {"a hidden file added", [&] { write(".DS_Store", "x"); }, false},
        {"a hidden folder with a script",
         [&] {
             fs::create_directories(package / ".hooks");
             write(".hooks/run.sh", "#!/bin/sh");
         },
         false},
        {"a signature file in a sub-folder", [&] { write("sub/_Signature.plist", "x"); }, false},
        {"the package renamed",
         [&] {
             checked = scratch / "Renamed";
             fs::rename(package, checked);
         },
         false},
        {"the signature file removed", [&] { fs::remove(package / "_Signature.plist"); }, false},
        {"the signature without its entries",
         [&] {
             ASSERT_TRUE(platform::PropertyList::writeFile(package / "_Signature.plist",
                                                           Value::dictionary({{"Other", Data{1}}}),
                                                           platform::PropertyList::Format::XML));
         },
         false},
        {"the signature damaged", [&] { write("_Signature.plist", "<plist><dict><key>Signature</key>"); }, false},
        {"a symbolic link added", [&] { fs::create_symlink("/etc/hostname", package / "sub" / "link"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch / "Renamed");
        fs::remove_all(package);
        fs::create_directories(package / "sub");
        write("a.txt", "first");
        write("sub/b.txt", "second");
        ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package));
        checked = package;
        c.change();
        EXPECT_EQ(VXPackageSigner::verifyExtensionAtURL(checked), c.stillVerifies);
    }
}

TEST_F(VXPackageSignerTest, TheSecondFormIsPKCS1OverTheSHA1OfTheManifest) {
    fs::create_directories(package / ".meta");
    write(".meta/x", "");
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package));
    const auto stored = storedSignatures(package);
    ASSERT_TRUE(stored);
    const Value* signature = stored->find("Signature 2");
    ASSERT_TRUE(signature && signature->asData());
    EXPECT_EQ(signature->asData()->size(), keys->modulus.size());
    Manifest manifest("Tool.extension", 5);
    manifest.folder(".meta").file(".meta/x", "").file("a.txt", "first").folder("sub").file("sub/b.txt", "second");
    EXPECT_TRUE(keys->verifies(*signature->asData(), manifest.bytes()));
    // Sub-folders and hidden items are beyond what the first form can vouch for.
    EXPECT_EQ(stored->find("Signature"), nullptr);
}

using Files = std::vector<std::pair<std::string, std::string>>;

void makePackage(const fs::path& package, const Files& files) {
    fs::remove_all(package);
    fs::create_directories(package);
    for (const auto& [name, contents] : files) {
        fs::create_directories((package / name).parent_path());
        ScratchFolder::writeText(package / name, contents);
    }
}

TEST_F(VXPackageSignerTest, TheFirstFormIsAddedOnlyWhereItCannotBeFooled) {
    const struct {
        const char* what;
        Files files;
        std::string stream;  // empty: no first form
    } cases[] = {
        {"files at the top",
         {{"a.txt", "first"}, {"b.txt", "C++ code: i++;"}},
         "Flat+++a.txt+++first+++b.txt+++C++ code: i++;"},
        {"an empty file", {{"a.txt", ""}}, "Flat+++a.txt+++"},
        {"contents that hold the separator", {{"a.txt", "X+++b+++Y"}}, ""},
        {"contents that end in a plus", {{"a.txt", "x+"}, {"b.txt", "y"}}, ""},
        {"a name that begins with a plus", {{"+a.txt", "x"}}, ""},
        {"a hidden file", {{"a.txt", "x"}, {".hidden", ""}}, ""},
        {"a sub-folder", {{"a.txt", "x"}, {"sub/b.txt", "y"}}, ""},
    };
    const fs::path flat = scratch / "Flat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePackage(flat, c.files);
        ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(flat));
        const auto stored = storedSignatures(flat);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->find("Signature 2"));
        const Value* first = stored->find("Signature");
        if (c.stream.empty()) {
            EXPECT_EQ(first, nullptr);
        } else {
            ASSERT_TRUE(first && first->asData());
            EXPECT_TRUE(keys->verifies(*first->asData(), asData(c.stream)));
        }
        EXPECT_TRUE(VXPackageSigner::verifyExtensionAtURL(flat));
    }
}

// A package as a signer that knows only the first form signs it: "Signature" alone.
void signAsBefore(const fs::path& package, const KeyPair& keys) {
    std::string stream = package.filename().string();
    const auto items = VXPackageSigner::sortedArrayOfContents(package);
    ASSERT_TRUE(items);
    for (const auto& path : *items) stream += "+++" + path.filename().string() + "+++" + ScratchFolder::readText(path);
    ASSERT_TRUE(platform::PropertyList::writeFile(package / "_Signature.plist",
                                                  Value::dictionary({{"Signature", keys.sign(asData(stream))}}),
                                                  platform::PropertyList::Format::XML));
}

constexpr auto kFirstFormAccepted = VXPackageSigner::FirstFormOnly::acceptedForFlatPackages;

// A first-form signature made over one package also fits others: the stream it signs says
// neither where a file lies nor where one ends. One made over a package that its verifier would
// refuse vouches, unchanged, for packages nobody signed.
TEST_F(VXPackageSignerTest, AFirstFormOnlySignatureIsRefusedUnlessTheCallerOptsIn) {
    const fs::path p = scratch / "P";
    const std::string needsNew = "[ERROR] VXPackageSigner: Package needs a new signature: " + urlOf(p, true);
    const struct {
        const char* what;
        Files signedFiles;
        std::function<void()> splice;
    } cases[] = {
        {"run.sh pulled out of its sub-folder",
         {{"notes.txt", "read me"}, {"tools/run.sh", "echo hello"}},
         [&] {
             fs::rename(p / "tools" / "run.sh", p / "run.sh");
             fs::remove(p / "tools");
         }},
        {"notes.txt cut at a \"+++\" and a run.sh made of the rest",
         {{"notes.txt", "see below+++run.sh+++rm -rf ~"}},
         [&] {
             ScratchFolder::writeText(p / "notes.txt", "see below");
             ScratchFolder::writeText(p / "run.sh", "rm -rf ~");
         }},
        {"nothing changed, a flat package", {{"notes.txt", "read me"}, {"run.sh", "echo hello"}}, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makePackage(p, c.signedFiles);
        signAsBefore(p, *keys);
        c.splice();
        log.clear();
        EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(p));
        EXPECT_EQ(log.lines(), std::vector<std::string>{needsNew});
    }
}

// Packages signed before the second form existed carry the first form alone; a caller that
// opts in takes them where the first form reads one way.
TEST_F(VXPackageSignerTest, OptedInOldSignaturesVerifyOnlyWhereTheyCannotBeFooled) {
    const fs::path old = scratch / "Old";
    const auto signedAsBefore = [&](const Files& files) {
        makePackage(old, files);
        signAsBefore(old, *keys);
    };
    const std::string needsNew = "[ERROR] VXPackageSigner: Package needs a new signature: " + urlOf(old, true);
    const struct {
        const char* what;
        Files signedFiles;
        std::function<void()> change;
        bool verifies;
        std::vector<std::string> logged;
    } cases[] = {
        {"files at the top", {{"a", "X"}, {"b", "Y"}}, [] {}, true, {}},
        {"a file changed", {{"a", "X"}, {"b", "Y"}}, [&] { ScratchFolder::writeText(old / "b", "Z"); }, false, {}},
        // The stream of a="X", b="Y" is also that of a="X+++b+++Y".
        {"two files joined into one",
         {{"a", "X"}, {"b", "Y"}},
         [&] {
             ScratchFolder::writeText(old / "a", "X+++b+++Y");
             fs::remove(old / "b");
         },
         false,
         {needsNew}},
        {"a hidden file added", {{"a", "X"}}, [&] { ScratchFolder::writeText(old / ".run", "x"); }, false, {needsNew}},
        {"a file in a sub-folder", {{"a", "X"}, {"sub/b", "Y"}}, [] {}, false, {needsNew}},
        {"a signature file in a sub-folder",
         {{"a", "X"}},
         [&] {
             fs::create_directories(old / "sub");
             ScratchFolder::writeText(old / "sub" / "_Signature.plist", "x");
         },
         false,
         {"[ERROR] VXPackageSigner: Package contains a nested signature file: " +
          urlOf(old / "sub" / "_Signature.plist")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signedAsBefore(c.signedFiles);
        c.change();
        log.clear();
        EXPECT_EQ(VXPackageSigner::verifyExtensionAtURL(old, kFirstFormAccepted), c.verifies);
        EXPECT_EQ(log.lines(), c.logged);
    }
}

TEST_F(VXPackageSignerTest, APackageWithTheSecondFormIsJudgedByItAlone) {
    const fs::path flat = scratch / "Flat";
    makePackage(flat, {{"a", "X"}});
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(flat));
    auto stored = *storedSignatures(flat);
    ASSERT_TRUE(stored.find("Signature") && stored.find("Signature 2"));
    // A damaged second form is not made good by a sound first one.
    (*stored.asDictionary())["Signature 2"] = Data(keys->modulus.size(), 1);
    ASSERT_TRUE(
        platform::PropertyList::writeFile(flat / "_Signature.plist", stored, platform::PropertyList::Format::XML));
    EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(flat));
    // Without it the first form alone vouches for this package only where the caller opts in.
    stored.asDictionary()->erase("Signature 2");
    ASSERT_TRUE(
        platform::PropertyList::writeFile(flat / "_Signature.plist", stored, platform::PropertyList::Format::XML));
    EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(flat));
    EXPECT_TRUE(VXPackageSigner::verifyExtensionAtURL(flat, kFirstFormAccepted));
}

// What another reader of the signature file makes of it: Python's plistlib reads it, and the
// openssl command checks each signature against the stream it covers, written out here from the
// format's description.
TEST_F(VXPackageSignerTest, TheSignatureFileChecksOutWithPlistlibAndTheOpensslCommand) {
    const fs::path flat = scratch / "Flat";
    makePackage(flat, {{"a.txt", "first"}, {"b.txt", "second"}});
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(flat));
    std::string why;
    const auto read = stillpress::testing::plistlibReading(flat / "_Signature.plist", &why);
    ASSERT_TRUE(read) << why;
    const auto signature = [&](const std::string& key) {
        for (const auto& entry : (*read)[1])
            if (entry[0] == key) {
                Data bytes;
                const std::string hex = entry[1][1];
                for (size_t i = 0; i + 1 < hex.size(); i += 2)
                    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
                return bytes;
            }
        return Data{};
    };
    ScratchFolder tools;
    keys->writePublicKeyPEM(tools / "public.pem");
    Manifest manifest("Flat", 2);
    manifest.file("a.txt", "first").file("b.txt", "second");
    EXPECT_TRUE(stillpress::testing::opensslVerifies(tools / "public.pem", signature("Signature 2"), manifest.bytes(),
                                                     tools.path()));
    EXPECT_TRUE(stillpress::testing::opensslVerifies(tools / "public.pem", signature("Signature"),
                                                     asData("Flat+++a.txt+++first+++b.txt+++second"), tools.path()));
    // The check itself is no formality: another package's stream does not pass.
    EXPECT_FALSE(stillpress::testing::opensslVerifies(tools / "public.pem", signature("Signature"),
                                                      asData("Flat+++a.txt+++first+++b.txt+++Second"), tools.path()));
}

// A key that cannot make a signature its modulus checks signs nothing: signing fails, and the
// package keeps the signature file it had.
TEST_F(VXPackageSignerTest, SigningWithAKeyThatCannotSignFailsAndWritesNothing) {
    Data damagedExponent = keys->privateExponent;
    damagedExponent[damagedExponent.size() / 2] ^= 0x01;
    const struct {
        const char* what;
        Dictionary keys;
    } cases[] = {
        {"a modulus of 00 and a private exponent of 01", {{"Public Key", Data{0}}, {"Private Key", Data{1}}}},
        {"a real modulus with a damaged private exponent",
         {{"Public Key", keys->modulus}, {"Private Key", damagedExponent}}},
        {"another key's private exponent",
         {{"Public Key", keys->modulus}, {"Private Key", otherKeys->privateExponent}}},
    };
    const fs::path flat = scratch / "Flat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool signedBefore : {false, true}) {
            makePackage(flat, {{"a.txt", "first"}});
            VXPackageSigner::setUpKeys(keys->both());
            if (signedBefore) {
                ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(flat));
            }
            const std::string before = ScratchFolder::readText(flat / "_Signature.plist");
            VXPackageSigner::setUpKeys(c.keys);
            log.clear();
            EXPECT_FALSE(VXPackageSigner::signExtensionAtURL(flat));
            EXPECT_EQ(fs::exists(flat / "_Signature.plist"), signedBefore);
            EXPECT_EQ(ScratchFolder::readText(flat / "_Signature.plist"), before);
            EXPECT_EQ(log.lines(), std::vector<std::string>{
                                       "[ERROR] VXPackageSigner: Signing key does not verify its own signature: " +
                                       urlOf(flat, true)});
        }
    }
}

TEST_F(VXPackageSignerTest, VerifyingNeedsOnlyThePublicKeyAndSigningBoth) {
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package));
    VXPackageSigner::setUpKeys(keys->publicOnly());
    EXPECT_TRUE(VXPackageSigner::verifyExtensionAtURL(package));
    write("a.txt", "changed");
    EXPECT_FALSE(VXPackageSigner::signExtensionAtURL(package));

    VXPackageSigner::setUpKeys(otherKeys->publicOnly());
    write("a.txt", "first");
    EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(package));

    VXPackageSigner::setUpKeys({});
    EXPECT_FALSE(VXPackageSigner::signExtensionAtURL(package));
    EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(package));
}

TEST_F(VXPackageSignerTest, PackagesThatCannotBeDigestedAreLoggedAndNeitherSignedNorVerified) {
    ScratchFolder::writeText(scratch / "plain", "a file");
    const struct {
        const char* what;
        fs::path package;
        std::function<void()> prepare;
        std::string logged;
    } cases[] = {
        {"a plain file", scratch / "plain", [] {}, "No data to hash for package: " + urlOf(scratch / "plain")},
        {"a missing folder", scratch / "missing", [] {}, "No data to hash for package: " + urlOf(scratch / "missing")},
        {"a link to a folder outside", package,
         [&] { fs::create_directory_symlink(scratch.path(), package / "sub" / "escape"); },
         "Package contains alias or symlink: " + urlOf(package / "sub" / "escape")},
        {"a pipe", package, [&] { ::mkfifo((package / "pipe").c_str(), 0600); },
         "Could not load file name and data: " + urlOf(package / "pipe")},
        {"a name that is not UTF-8", package, [&] { write("bad\xff", ""); },
         "Could not load file name and data: " + urlOf(package) + "/bad%FF"},
        {"a signature file in a sub-folder", package, [&] { write("sub/_Signature.plist", ""); },
         "Package contains a nested signature file: " + urlOf(package / "sub" / "_Signature.plist")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        log.clear();
        EXPECT_FALSE(VXPackageSigner::signExtensionAtURL(c.package));
        EXPECT_FALSE(fs::exists(c.package / "_Signature.plist"));
        EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(c.package));
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[ERROR] VXPackageSigner: " + c.logged});
        fs::remove_all(package / "sub" / "escape");
        fs::remove(package / "pipe");
        fs::remove(package / "bad\xff");
        fs::remove(package / "sub" / "_Signature.plist");
    }
}

TEST_F(VXPackageSignerTest, TheSignatureFileIsNotFollowedOutOfThePackage) {
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package));
    fs::rename(package / "_Signature.plist", scratch / "outside.plist");
    fs::create_symlink(scratch / "outside.plist", package / "_Signature.plist");
    EXPECT_FALSE(VXPackageSigner::verifyExtensionAtURL(package));
    // Signing replaces the link itself, never the file it points to.
    const std::string outside = ScratchFolder::readText(scratch / "outside.plist");
    write("a.txt", "changed");
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package));
    EXPECT_FALSE(fs::is_symlink(package / "_Signature.plist"));
    EXPECT_EQ(ScratchFolder::readText(scratch / "outside.plist"), outside);
    EXPECT_TRUE(VXPackageSigner::verifyExtensionAtURL(package));
}

TEST_F(VXPackageSignerTest, TheDigestStopsOnceMoreThan100MiBCameBeforeAnItem) {
    fs::remove_all(package);
    const fs::path small = scratch / "P";
    fs::create_directories(small);
    // "P" and "+++a+++" take 8 bytes: a file of 100 MiB less 8 makes exactly 100 MiB.
    const auto sized = [&](const char* name, off_t size) {
        ScratchFolder::writeText(small / name, "");
        ASSERT_EQ(::truncate((small / name).c_str(), size), 0);
    };
    const off_t exact = static_cast<off_t>(VXPackageSigner::kMaxDigestBytes) - 8;
    const struct {
        const char* what;
        off_t size;
        bool followed, digested;
    } cases[] = {
        {"exactly the bound, then a file", exact, true, true},
        {"one byte more, then a file", exact + 1, true, false},
        {"one byte more as the last file", exact + 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(small / "b");
        sized("a", c.size);
        if (c.followed) ScratchFolder::writeText(small / "b", "");
        log.clear();
        EXPECT_EQ(VXPackageSigner::hashOfPackage(small, {}).has_value(), c.digested);
        EXPECT_EQ(log.lines().empty(), c.digested);
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

}  // namespace
