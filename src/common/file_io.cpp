#include "common/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "common/error.h"

namespace dvk {
namespace {

std::string SystemReason() { return std::strerror(errno); }

std::ifstream OpenForReading(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("Не удалось открыть файл \"" + PathText(path) + "\" (" + SystemReason() + ")");
    return in;
}

Error CannotCreate(const std::filesystem::path& path, const std::string& reason) {
    return Error("Не удалось создать файл \"" + PathText(path) + "\" (" + reason + ")");
}

}  // namespace

void CheckCanOpen(const std::filesystem::path& path) { OpenForReading(path); }

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in = OpenForReading(path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error("Ошибка чтения файла \"" + PathText(path) + "\"");
    return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    // The system's own answer for an empty name, given before the temporary file would be
    // written into the current folder.
    if (path.empty()) throw CannotCreate(path, std::strerror(ENOENT));
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::random_device rd;
    const auto temp =
        folder / ("." + path.filename().string() + "." + std::to_string(rd()) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw CannotCreate(path, SystemReason());
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const std::string reason = ok ? std::string() : SystemReason();
    ::close(fd);
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return;
    const std::string why = ok ? SystemReason() : reason;
    ::unlink(temp.c_str());
    throw Error("Не удалось записать файл \"" + PathText(path) + "\" (" + why + ")");
}

}  // namespace dvk
