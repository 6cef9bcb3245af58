/*
 * Converts paths between this system's form and the stored form, and resolves stored paths to
 * files on disk without regard to letter case. ToStoredPath passes both base and path through
 * StoredSpelling before comparing, so the base prefix matches whatever case or separators it was
 * given in. FromStoredPath rebuilds a local path and hands it to FindPathIgnoringCase, which scans
 * a folder only for names not found as spelled.
 */
#include "catalog/paths.h"

#include <algorithm>
#include <optional>

#include "common/prompt.h"
#include "common/system_error.h"
#include "common/text.h"

namespace dvk {
namespace fs = std::filesystem;
namespace {

std::string StoredSpelling(std::string_view path) {
    std::string s = UpperCase(path);
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// The entry of folder whose name equals name without regard to case; the first in name
// order when several do (two files differing only in case).
std::optional<fs::path> FindEntryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::optional<fs::path> best;
    std::error_code ec;
    // An empty folder is scanned as "."; a folder that cannot be read sets ec, and the loop ends
    // without a match.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto entryName = it->path().filename();
        if (SameTextCI(entryName.string(), name) && (!best || entryName < *best)) best = entryName;
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

}  // namespace

std::string ToStoredPath(std::string_view base, std::string_view path) {
    const std::string stored = StoredSpelling(path);
    // Such a path comes back upper-cased with backslashes and is not re-rooted.
    if (stored.starts_with('%')) return stored;
    const std::string prefix = StoredSpelling(base) + "\\";
    // The trailing backslash keeps a sibling out: with base "\X\ORD", the path "\X\ORDERS\A" does
    // not start with "\X\ORD\" and stays a full path.
    if (stored.starts_with(prefix)) return "%" + stored.substr(prefix.size());
    return stored;
}

std::string FromStoredPath(std::string_view base, std::string_view stored) {
    const std::string upper = UpperCase(stored);
    std::string local;
    if (upper.starts_with('%'))
        local = std::string(base) + "/" + upper.substr(1);
    else if (upper.starts_with('\\') || upper.starts_with('/'))
        local = upper;
    else
        return upper;
    // Only the part after base is converted, so base keeps its own spelling.
    std::replace(local.begin() + (upper.starts_with('%') ? base.size() : 0), local.end(), '\\',
                 '/');
    return FindPathIgnoringCase(local).string();
}

fs::path FindPathIgnoringCase(const fs::path& path) {
    fs::path found = path.root_path();
    bool missing = false;
    for (const auto& part : path.relative_path()) {
        const std::string name = part.string();
        std::error_code ec;
        // Dot names, empty names and names that exist as spelled are appended without a scan.
        // After the first unmatched name, every later name is appended as given.
        if (missing || name.empty() || name == "." || name == ".." ||
            fs::exists(fs::symlink_status(found / part, ec))) {
            found /= part;
            continue;
        }
        if (auto entry = FindEntryIgnoringCase(found, name)) {
            found = *entry;
        } else {
            missing = true;
            found /= part;
        }
    }
    return found;
}

bool RemoveDirectoryTree(const std::string& dir, Prompt& prompt) {
    std::error_code ec;
    // symlink_status counts a dangling link as existing, so it still goes to remove_all.
    if (dir.empty() || !fs::exists(fs::symlink_status(dir, ec))) return true;
    fs::remove_all(dir, ec);
    if (!ec) return true;
    prompt.ShowError(SystemErrorText(ec) + "\r\n" + dir);
    return false;
}

}  // namespace dvk
