#include "VXKit/VXPackageSigner.h"

#include "VXKit/VXSHA1Digest.h"

#include "tests/VXKit/RecordedLog.h"
#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/PropertyList.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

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

// A fresh RSA key pair with the exponent 3, made at run time: no key ships with the sources.
struct KeyPair {
    std::shared_ptr<EVP_PKEY> key;
    Data modulus, privateExponent;

    static KeyPair make() {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
        std::unique_ptr<BIGNUM, decltype(&BN_free)> three(BN_new(), BN_free);
        BN_set_word(three.get(), 3);
        EVP_PKEY* made = nullptr;
        if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), 2048) != 1 ||
            EVP_PKEY_CTX_set1_rsa_keygen_pubexp(context.get(), three.get()) != 1 ||
            EVP_PKEY_keygen(context.get(), &made) != 1)
            throw std::runtime_error("cannot make an RSA key");
        KeyPair pair{std::shared_ptr<EVP_PKEY>(made, EVP_PKEY_free), {}, {}};
        pair.modulus = bytesOf(made, OSSL_PKEY_PARAM_RSA_N);
        pair.privateExponent = bytesOf(made, OSSL_PKEY_PARAM_RSA_D);
        return pair;
    }

    Dictionary both() const { return {{"Public Key", modulus}, {"Private Key", privateExponent}}; }
    Dictionary publicOnly() const { return {{"Public Key", modulus}}; }

private:
    static Data bytesOf(EVP_PKEY* key, const char* name) {
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(key, name, &number);
        Data bytes(static_cast<size_t>(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_free(number);
        return bytes;
    }
};

Data asData(std::string_view text) {
    return Data(text.begin(), text.end());
}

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
        return VXPackageSigner::hashOfPackage(package,
                                              {std::string(VXPackageSigner::kSignatureFileName)});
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

TEST_F(VXPackageSignerTest, ASignedPackageVerifiesUntilItChanges) {
    const auto signAgain = [this] { ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package)); };
    fs::path checked;  // where the package is verified
    const struct {
        const char* what;
        std::function<void()> change;
        bool stillVerifies;
    } cases[] = {
        {"nothing changed", [] {}, true},
        {"a hidden file added", [&] { write(".DS_Store", "x"); }, true},
        {"a signature file in a sub-folder", [&] { write("sub/_Signature.plist", "x"); }, true},
        {"signed again", signAgain, true},
        {"a file changed", [&] { write("sub/b.txt", "Second"); }, false},
        {"a file added", [&] { write("sub/c.txt", ""); }, false},
        {"an empty file added", [&] { write("z", ""); }, false},
        {"a file removed", [&] { fs::remove(package / "a.txt"); }, false},
        {"the package renamed",
         [&] {
             checked = scratch / "Renamed";
             fs::rename(package, checked);
         },
         false},
        {"the signature file removed", [&] { fs::remove(package / "_Signature.plist"); }, false},
        {"the signature without its entry",
         [&] {
             ASSERT_TRUE(platform::PropertyList::writeFile(package / "_Signature.plist",
                                                           Value::dictionary({{"Other", Data{1}}}),
                                                           platform::PropertyList::Format::XML));
         },
         false},
        {"the signature damaged",
         [&] { write("_Signature.plist", "<plist><dict><key>Signature</key>"); }, false},
        {"a symbolic link added",
         [&] { fs::create_symlink("/etc/hostname", package / "sub" / "link"); }, false},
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

TEST_F(VXPackageSignerTest, TheSignatureIsPKCS1OverTheSHA1OfTheStream) {
    ASSERT_TRUE(VXPackageSigner::signExtensionAtURL(package));
    const auto stored = platform::PropertyList::readFile(package / "_Signature.plist");
    ASSERT_TRUE(stored.ok());
    const Data signature = *stored->find("Signature")->asData();
    EXPECT_EQ(signature.size(), keys->modulus.size());

    // Checked independently: OpenSSL digests the stream itself and checks the padding.
    const Data stream = asData("Tool.extension+++a.txt+++first+++b.txt+++second");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    EVP_PKEY_CTX* keyContext = nullptr;
    ASSERT_EQ(
        EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha1(), nullptr, keys->key.get()), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING), 1);
    EXPECT_EQ(EVP_DigestVerify(context.get(), signature.data(), signature.size(), stream.data(),
                               stream.size()),
              1);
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
        {"a plain file", scratch / "plain", [] {},
         "No data to hash for package: " + urlOf(scratch / "plain")},
        {"a missing folder", scratch / "missing", [] {},
         "No data to hash for package: " + urlOf(scratch / "missing")},
        {"a link to a folder outside", package,
         [&] { fs::create_directory_symlink(scratch.path(), package / "sub" / "escape"); },
         "Package contains alias or symlink: " + urlOf(package / "sub" / "escape")},
        {"a pipe", package, [&] { ::mkfifo((package / "pipe").c_str(), 0600); },
         "Could not load file name and data: " + urlOf(package / "pipe")},
        {"a name that is not UTF-8", package, [&] { write("bad\xff", ""); },
         "Could not load file name and data: " + urlOf(package) + "/bad%FF"},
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
