#include "documents/registry_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "common/error.h"
#include "common/file_io.h"
#include "common/file_names.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

Error MoveError(int code, const fs::path& file, const fs::path& target) {
    return Error("Ошибка " + std::to_string(code) + " переноса файла\r\n" + PathText(file) +
                 "\r\nв " + PathText(target) + "!");
}

// Copies source to target, which must not exist yet, and flushes it; returns 0 or errno.
// A failed copy leaves no target behind.
int CopyNew(const fs::path& source, const fs::path& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return code;
    }
    int code = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                code = errno;
                break;
            }
            done += w;
        }
        if (code) break;
    }
    if (!code && ::fsync(out) != 0) code = errno;
    if (::close(out) != 0 && !code) code = errno;
    ::close(in);
    if (code) ::unlink(target.c_str());
    return code;
}

// Moves source to target unless target exists: 0, EEXIST, or another errno.
int MoveNoReplace(const fs::path& source, const fs::path& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int code = errno;
    if (code == EINVAL || code == ENOSYS || code == ENOTSUP) {
        // A file system that cannot refuse the replacement itself.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) return EEXIST;
        return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    if (code != EXDEV) return code;
    // Another file system: the copy is complete on disk before the original goes.
    code = CopyNew(source, target);
    if (code) return code;
    if (::unlink(source.c_str()) != 0) {
        code = errno;
        ::unlink(target.c_str());
        return code;
    }
    return 0;
}

}  // namespace

std::string MovedOrderFileName(const fs::path& file) {
    std::string name = FileNameParts(file.string(), false, true, false);
    SanitizeFileName(name, '_');
    std::replace(name.begin(), name.end(), '.', '_');
    return name + ".dfo";
}

fs::path MoveToFolder(const fs::path& file, const std::string& folder) {
    if (folder.empty()) return file;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string name = MovedOrderFileName(file);
    const std::string stem = name.substr(0, name.size() - 4);
    // Numbered names go on past any count: a taken name is never written over.
    for (long long n = 0;; ++n) {
        const fs::path target =
            fs::path(folder) / (n == 0 ? name : stem + "~" + std::to_string(n) + ".dfo");
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        const int code = MoveNoReplace(file, target);
        if (code == 0) return target;
        if (code != EEXIST) throw MoveError(code, file, target);
    }
}

}  // namespace dvk
