#pragma once
// Whole-file reads and safe whole-file writes.
// WriteFileAtomically writes a temporary file in the target's folder, flushes it to disk and
// renames it over the target: on any failure the old file is left as it was and dvk::Error
// carries the operating system's reason (an empty name is refused before anything is written).
// ReadWholeFile throws dvk::Error when the file cannot be opened or read; CheckCanOpen throws
// the same error when the file cannot be opened, and reads nothing.
#include <filesystem>
#include <string>

namespace dvk {

std::string ReadWholeFile(const std::filesystem::path& path);
void CheckCanOpen(const std::filesystem::path& path);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);

// A path as text for messages and for the stored forms (UTF-8 on this system).
inline std::string PathText(const std::filesystem::path& path) { return path.string(); }

}  // namespace dvk
