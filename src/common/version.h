#pragma once
// Version dates of the file formats: "dd.mm.yyyy" (one-digit day and month allowed), compared
// by year * 365 + month * 31 + day. Two spellings of one date are the same version.
// A text that is not three decimal numbers separated by "." throws dvk::ReadError, which fails
// the load that asked.
#include <string_view>

namespace dvk {

int VersionValue(std::string_view version);
// a is the same version as b or a later one.
bool VersionAtLeast(std::string_view a, std::string_view b);
// a is an earlier version than b.
bool VersionOlder(std::string_view a, std::string_view b);

}  // namespace dvk
