#include "platform/foundation/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

Error systemError(const std::string& what, const std::filesystem::path& path, int code = errno) {
    return Error{what + " " + path.string() + ": " + std::strerror(code), code};
}

// Closes the descriptor it holds unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting the result (a deferred write error can surface here).
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : ".";
}

// Each write's temporary file: ".<name>.tmp-" and six characters of mkstemp's choosing.
std::string temporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }
constexpr size_t kTemporaryUniqueLength = 6;

}  // namespace

Result<Data> AtomicFile::read(const std::filesystem::path& path, size_t maxBytes) {
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return systemError("cannot open", path);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return systemError("cannot inspect", path);
    if (!S_ISREG(info.st_mode)) return Error{"not a regular file: " + path.string(), EINVAL};
    if (::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK) != 0)
        return systemError("cannot read", path);
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return Error{"file too large: " + path.string(), EFBIG};

    Data bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemError("cannot read", path);
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes)  // grew while we read
            return Error{"file too large: " + path.string(), EFBIG};
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

Result<Done> AtomicFile::write(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path folder = folderOf(path);
    std::string temporary = (folder / (temporaryPrefix(path) + std::string(kTemporaryUniqueLength, 'X'))).string();
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) return systemError("cannot create a temporary file in", folder);

    auto fail = [&](const std::string& what, int code) -> Result<Done> {
        ::unlink(temporary.c_str());
        return systemError(what, path, code);
    };
    struct stat existing {};
    mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    if (::fchmod(file.get(), mode) != 0) return fail("cannot set the mode of", errno);
    errno = 0;
    if (!writeAll(file.get(), bytes)) return fail("cannot write", errno ? errno : EIO);
    if (::fsync(file.get()) != 0) return fail("cannot flush", errno);
    if (file.close() != 0) return fail("cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);

    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) return systemError("cannot flush the folder of", path);
    return Done{};
}

size_t AtomicFile::removeStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = temporaryPrefix(path);
    size_t removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folderOf(path), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTemporaryUniqueLength || !name.starts_with(prefix)) continue;
        std::error_code entryError;
        if (it->is_symlink(entryError) || !it->is_regular_file(entryError)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
