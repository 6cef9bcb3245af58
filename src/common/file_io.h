#pragma once
// Whole-file reads and safe whole-file writes.
//
// ReadWholeFile reads a file into memory. A folder, a file that cannot be opened or read, and
// anything longer than maxBytes (a device that never ends, a file that is no document) throw
// dvk::Error naming the path. CheckCanOpen throws the same error when the file cannot be opened,
// and reads nothing.
//
// WriteFileAtomically writes a temporary file in the target's folder, flushes it to disk and
// renames it over the target: on any failure the old file is left as it was and dvk::Error
// carries the reason. The target is what SaveTarget names: a symbolic link is followed and its
// final target replaced; the replaced file keeps its permissions (and owner, where the process
// may keep it). Refused before anything is written: an empty name, a target that exists but is
// no regular file (a folder, a FIFO, a device), and a read-only file unless the caller answered
// to replace it.
#include <cstddef>
#include <filesystem>
#include <string>

namespace dvk {

// Generous for every document file the program writes (real ones stay far below a megabyte).
inline constexpr size_t kDocumentFileLimit = size_t{64} << 20;
inline constexpr size_t kNoFileLimit = static_cast<size_t>(-1);

enum class ReadOnlyTarget { Refuse, Replace };

std::string ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = kNoFileLimit);
// The first count bytes of a file (all of it when it is shorter), with the errors above.
[[nodiscard]] std::string ReadFileStart(const std::filesystem::path& path, size_t count);
void CheckCanOpen(const std::filesystem::path& path);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                         ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

// The file a save to path would replace (path itself, or the final target of its symbolic
// links); throws dvk::Error for a target that a save must not replace, as above.
[[nodiscard]] std::filesystem::path SaveTarget(const std::filesystem::path& path,
                                               ReadOnlyTarget readOnly);
// Whether path is an existing file this process is not allowed to change (its permission bits
// or the system say so): the question a program asks before it replaces it.
[[nodiscard]] bool IsReadOnlyFile(const std::filesystem::path& path);

// A path as text for messages and for the stored forms (UTF-8 on this system).
inline std::string PathText(const std::filesystem::path& path) { return path.string(); }

}  // namespace dvk
