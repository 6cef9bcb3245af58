/*
 * Splits a file name at its last "/" or "\" into folder and name, and the name at its last "."
 * into stem and extension, then returns the parts the flags pick; SanitizeFileName rewrites unsafe
 * characters in place.
 */
#include "common/file_names.h"

namespace dvk {

std::string FileNameParts(std::string_view fileName, bool withPath, bool withName, bool withExt) {
    const size_t slash = fileName.find_last_of("/\\");
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view folder = fileName.substr(0, nameStart);
    const std::string_view name = fileName.substr(nameStart);
    // The dot is looked for in the name only, so "d.x/file" has no extension, and ".cfg" is all
    // extension with an empty stem.
    const size_t dot = name.rfind('.');
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot);

    // For "a\b.txt": path and name give "a\b", name alone "b", path alone "a\", extension alone
    // ".txt".
    if (withPath && withName && withExt) return std::string(fileName);
    if (withName && withExt) return std::string(name);
    if (withName) {
        const std::string_view stem = name.substr(0, name.size() - ext.size());
        return withPath ? std::string(folder).append(stem) : std::string(stem);
    }
    if (withPath && !withExt) return std::string(folder);
    if (withExt && !withPath) return std::string(ext);
    return {};
}

std::string& SanitizeFileName(std::string& text, char replacement) {
    static constexpr std::string_view kUnsafe = "\\/:*?,;\"`!(){}[]<>|%'";
    // All of them are ASCII, so no byte of a multi-byte UTF-8 character is ever hit.
    for (char& c : text)
        if (kUnsafe.find(c) != std::string_view::npos) c = replacement;
    return text;
}

}  // namespace dvk
