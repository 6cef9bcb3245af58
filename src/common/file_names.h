#pragma once
// File name parts and safe file names. Stored and Windows paths separate folders with "\",
// ours with "/": both count as separators. The extension is the part of the name from its
// last "." on, dot included.
#include <string>
#include <string_view>

namespace dvk {

// The chosen parts of fileName:
//   path + name + ext   the whole name          path only     the folder with its separator
//   name + ext          the name                ext only      the extension with its dot
//   path + name         folder and name without the extension
//   name only           the name without the extension
//   path + ext, none    the empty text
std::string FileNameParts(std::string_view fileName, bool withPath, bool withName, bool withExt);

// Replaces in place every character that may not stand in a file name on any system we share
// files with (\ / : * ? , ; " ` ! ( ) { } [ ] < > | % ') by replacement; returns text.
std::string& SanitizeFileName(std::string& text, char replacement);

}  // namespace dvk
