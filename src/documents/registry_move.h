#pragma once
// Moving the file of an order that leaves the registry into the recycle bin or the archive
// folder, under a name no other file there has.
#include <filesystem>
#include <string>

namespace dvk {

// The name a moved order file gets: its name without the extension, with every character of
// \ / : * ? , ; " ` ! ( ) { } [ ] < > | % ' and the full stop replaced by "_", then ".dfo"
// ("12.3.dfo370" gives "12_3.dfo").
std::string MovedOrderFileName(const std::filesystem::path& file);

// Moves file into folder (created with its parents when missing) as MovedOrderFileName, or
// as name~1.dfo, name~2.dfo ... when that name is taken; an existing file is never replaced.
// Returns the new path; an empty folder value moves nothing and returns file. Across file
// systems the file is copied and flushed before the original is removed. A failure raises
// dvk::Error "Ошибка <code> переноса файла\r\n<file>\r\nв <target>!" with the system's error
// code, and the file stays where it was.
std::filesystem::path MoveToFolder(const std::filesystem::path& file, const std::string& folder);

}  // namespace dvk
