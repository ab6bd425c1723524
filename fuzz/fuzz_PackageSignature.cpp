// Verifies a package whose signature file holds arbitrary bytes: reading it never fails unsafely,
// and no forged signature passes.
#include "VXKit/VXPackageSigner.h"

#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SystemLog.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

struct Package {
    platform::test::ScratchFolder root;
    std::filesystem::path folder = root.path() / "Fuzzed.bundle";

    Package() {
        platform::SystemLog::setOutput(platform::SystemLog::Output::None);
        std::filesystem::create_directories(folder / "Contents");
        const std::string_view contents = "package contents";
        (void)platform::AtomicFile::write(folder / "Contents" / "Info.txt",
                                          std::span(reinterpret_cast<const uint8_t*>(contents.data()), contents.size()));
        // Any odd 2048-bit number serves as the modulus: only verifying runs.
        platform::Data modulus(256, 0xA5);
        modulus.front() = 0xC3;
        modulus.back() = 0x01;
        VXPackageSigner::setUpKeys({{"Public Key", modulus}});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Package package;
    if (!platform::AtomicFile::write(package.folder / VXPackageSigner::kSignatureFileName, std::span(data, size)))
        std::abort();
    if (VXPackageSigner::verifyExtensionAtURL(package.folder)) std::abort();
    return 0;
}
