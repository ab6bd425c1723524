#include "VXKit/services/VXPackageFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isRegularFile() const {
        struct stat status {};
        return descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
    }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

bool VXPackageFileReader::read(const std::filesystem::path& file, const Sink& sink) {
    OpenFile opened(file);
    if (!opened.isRegularFile()) return false;
    std::array<uint8_t, 64 * 1024> chunk;
    for (;;) {
        const ssize_t count = ::read(opened.descriptor(), chunk.data(), chunk.size());
        if (count == 0) return true;
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!sink(std::span(chunk.data(), static_cast<size_t>(count)))) return false;
    }
}

std::optional<platform::Data> VXPackageFileReader::readAll(const std::filesystem::path& file, size_t maxBytes) {
    platform::Data contents;
    const bool read = VXPackageFileReader::read(file, [&](std::span<const uint8_t> piece) {
        if (piece.size() > maxBytes - contents.size()) return false;
        contents.insert(contents.end(), piece.begin(), piece.end());
        return true;
    });
    if (!read) return std::nullopt;
    return contents;
}
