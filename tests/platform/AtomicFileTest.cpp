#include "platform/foundation/AtomicFile.h"

#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>

using platform::AtomicFile;
using platform::Data;
using platform::test::ScratchFolder;

namespace {

Data filled(uint8_t byte, size_t size) { return Data(size, byte); }

size_t entriesIn(const std::filesystem::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

TEST(AtomicFile, ReadersSeeTheOldOrTheNewFileWhole) {
    ScratchFolder folder;
    const auto file = folder / "state";
    const Data a = filled('a', 1 << 18), b = filled('b', 1 << 19);
    ASSERT_TRUE(AtomicFile::write(file, a).ok());

    std::atomic<bool> writing{true};
    std::thread writer([&] {
        for (int i = 0; i < 40; ++i) ASSERT_TRUE(AtomicFile::write(file, i % 2 ? a : b).ok());
        writing = false;
    });
    int reads = 0;
    while (writing || reads == 0) {
        auto bytes = AtomicFile::read(file);
        ASSERT_TRUE(bytes.ok()) << bytes.error().message;
        ASSERT_TRUE(*bytes == a || *bytes == b) << "partial file of " << bytes->size() << " bytes";
        ++reads;
    }
    writer.join();
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "temporary files left behind";
}

TEST(AtomicFile, FailuresSayWhyAndLeaveNothingBehind) {
    ScratchFolder folder;
    const auto missing = AtomicFile::read(folder / "missing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ENOENT);
    EXPECT_NE(missing.error().message.find("missing"), std::string::npos);

    EXPECT_FALSE(AtomicFile::write(folder / "no-such-folder" / "file", filled('x', 3)).ok());

    // Renaming a file over a non-empty folder fails after everything was written.
    std::filesystem::create_directory(folder / "taken");
    ScratchFolder::writeText(folder / "taken" / "inside", "kept");
    auto result = AtomicFile::write(folder / "taken", filled('x', 3));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(ScratchFolder::readText(folder / "taken" / "inside"), "kept");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "temporary file left behind";

    EXPECT_FALSE(AtomicFile::read(folder / "taken").ok());
    ScratchFolder::writeText(folder / "big", std::string(100, 'x'));
    EXPECT_EQ(AtomicFile::read(folder / "big", 99).error().code, EFBIG);
}

TEST(AtomicFile, ReplacingKeepsTheFilesMode) {
    ScratchFolder folder;
    const auto file = folder / "secret";
    ASSERT_TRUE(AtomicFile::write(file, filled('1', 1)).ok());
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0644));
    std::filesystem::permissions(file, std::filesystem::perms(0600));
    ASSERT_TRUE(AtomicFile::write(file, filled('2', 2)).ok());
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(*AtomicFile::read(file), filled('2', 2));
}
