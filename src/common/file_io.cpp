#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "common/error.h"
#include "common/system_error.h"

namespace dvk {
namespace {

namespace fs = std::filesystem;

std::string SystemReason() { return SystemErrorText(errno); }

Error CannotOpen(const fs::path& path, const std::string& reason) {
    return Error("Не удалось открыть файл \"" + PathText(path) + "\" (" + reason + ")");
}

Error CannotCreate(const fs::path& path, const std::string& reason) {
    return Error("Не удалось создать файл \"" + PathText(path) + "\" (" + reason + ")");
}

Error CannotWrite(const fs::path& path, const std::string& reason) {
    return Error("Не удалось записать файл \"" + PathText(path) + "\" (" + reason + ")");
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Opened without waiting: a FIFO nobody writes reads as empty instead of blocking the program.
// A folder opens on this system but is no file.
FileHandle OpenForReading(const fs::path& path, struct stat& st) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) throw CannotOpen(path, SystemReason());
    if (S_ISDIR(st.st_mode)) throw CannotOpen(path, "это папка");
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

Error TooLong(const fs::path& path, size_t maxBytes) {
    return Error("Файл \"" + PathText(path) + "\" больше допустимых " +
                 std::to_string(maxBytes >> 20) + " МБ");
}

bool DeniesWriting(const fs::path& path, const struct stat& st) {
    // The permission bits count for the superuser as well, whom access(2) always lets write.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The next step along a symbolic link: its text, taken relative to the link's folder.
fs::path LinkTarget(const fs::path& link) {
    char text[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), text, sizeof text);
    if (n < 0 || static_cast<size_t>(n) == sizeof text) throw CannotWrite(link, SystemReason());
    const fs::path next(std::string(text, static_cast<size_t>(n)));
    return next.is_absolute() ? next : link.parent_path() / next;
}

// Reads up to limit bytes; what lies beyond is refused (refuseLonger) or left unread.
std::string ReadUpTo(const fs::path& path, size_t limit, bool refuseLonger) {
    struct stat st {};
    const FileHandle file = OpenForReading(path, st);
    const bool regular = S_ISREG(st.st_mode);
    if (refuseLonger && regular && static_cast<uintmax_t>(st.st_size) > limit)
        throw TooLong(path, limit);
    std::string bytes;
    if (regular) bytes.reserve(std::min(static_cast<size_t>(st.st_size), limit));
    char buffer[1 << 16];
    while (bytes.size() < limit || refuseLonger) {
        const size_t want =
            refuseLonger ? sizeof buffer : std::min(sizeof buffer, limit - bytes.size());
        const ssize_t n = ::read(file.Get(), buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw Error("Ошибка чтения файла \"" + PathText(path) + "\" (" + SystemReason() + ")");
        if (n == 0) break;
        // Devices and pipes have no size to check beforehand: they stop at the limit.
        if (static_cast<size_t>(n) > limit - bytes.size()) throw TooLong(path, limit);
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace

void CheckCanOpen(const fs::path& path) {
    struct stat st {};
    OpenForReading(path, st);
}

std::string ReadWholeFile(const fs::path& path, size_t maxBytes) {
    return ReadUpTo(path, maxBytes, true);
}

std::string ReadFileStart(const fs::path& path, size_t count) {
    return ReadUpTo(path, count, false);
}

bool IsReadOnlyFile(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && DeniesWriting(path, st);
}

fs::path SaveTarget(const fs::path& path, ReadOnlyTarget readOnly) {
    // The system's own answer for an empty name, given before the temporary file would be
    // written into the current folder.
    if (path.empty()) throw CannotCreate(path, SystemErrorText(ENOENT));
    fs::path target = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return target;  // a new file (or a link to one)
            throw CannotWrite(path, SystemReason());
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == 40) throw CannotWrite(path, SystemErrorText(ELOOP));
            target = LinkTarget(target);
            continue;
        }
        if (S_ISDIR(st.st_mode)) throw CannotWrite(path, "это папка");
        // A FIFO or a device would be replaced by a plain file, not written to.
        if (!S_ISREG(st.st_mode)) throw CannotWrite(path, "это не обычный файл");
        if (readOnly == ReadOnlyTarget::Refuse && DeniesWriting(target, st))
            throw CannotWrite(path, "файл доступен только для чтения");
        return target;
    }
}

void WriteFileAtomically(const fs::path& path, const std::string& bytes, ReadOnlyTarget readOnly) {
    const fs::path target = SaveTarget(path, readOnly);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device rd;
    const fs::path temp =
        folder / ("." + target.filename().string() + "." + std::to_string(rd()) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw CannotCreate(path, SystemReason());
    bool ok = true;
    if (replacing) {
        // The new file takes the place of the old one with its permissions; its owner where
        // this process may give it (a file of another user, replaced by force, becomes ours).
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        [[maybe_unused]] const int ownerKept = ::fchown(fd, old.st_uid, old.st_gid);
    }
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const std::string reason = ok ? std::string() : SystemReason();
    ::close(fd);
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return;
    const std::string why = ok ? SystemReason() : reason;
    ::unlink(temp.c_str());
    throw CannotWrite(path, why);
}

}  // namespace dvk
