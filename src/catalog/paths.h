#pragma once
// Paths as the program records them, and the file operations around them.
//
// Stored path form. Order files in the registry and in selections, and report templates, are
// recorded relative to a base folder (OrdersDir, ReportDir) in the form the desktop program
// writes on every system: upper case (Cyrillic too), "\" between names, and "%" standing for
// the base. A file below the base is "%" + its relative path ("%2024\A.DFO370"); any other
// file is its full path in that form ("\HOME\U\B.DFO370" here, "C:\D\B.DFO370" on Windows).
// Stored paths thus move between Windows and Linux unchanged. Since the stored form loses the
// letter case, resolving it finds the real file on disk whatever the case of its names.
#include <filesystem>
#include <string>
#include <string_view>

namespace dvk {

class Prompt;

// base and path are paths of this system. A path already in stored form ("%...") is kept.
std::string ToStoredPath(std::string_view base, std::string_view path);

// The file a stored path names here: "%" is replaced by base, "\" by "/", and every name is
// matched on disk by FindPathIgnoringCase. A stored path that cannot name a file of this
// system (a Windows drive path "C:\...", a relative one) is returned unchanged, upper case
// with its backslashes: it names no existing file, and callers report it as missing by that
// text.
std::string FromStoredPath(std::string_view base, std::string_view stored);

// The existing file or folder whose names equal those of `path` without regard to letter
// case, each name taken exactly when it exists so and otherwise the first (in name order)
// that matches. From the first name that matches nothing on, the rest of `path` is kept as
// given, so a missing file keeps the spelling asked for.
[[nodiscard]] std::filesystem::path FindPathIgnoringCase(const std::filesystem::path& path);

// Deletes dir with all its contents. An empty name or a missing folder is success. On failure
// shows the system's reason, a line break and the folder through prompt, and returns false.
bool RemoveDirectoryTree(const std::string& dir, Prompt& prompt);

}  // namespace dvk
