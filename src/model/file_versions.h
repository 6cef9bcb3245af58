#pragma once
// Version dates of the order file layout, shared by every reader and writer of the model's
// records. Writers always produce the current layout; readers test the version the file
// carries against the date a value first appeared (VersionAtLeast, common/version.h).
#include <string_view>

namespace dvk {

// The layout every order is written in, and object copies are read with.
inline constexpr std::string_view kCurrentFileVersion = "26.12.2019";

// Order defaults: four codes in place of two texts; positions lose two texts after the colour.
inline constexpr std::string_view kVersionDefaultCodes = "10.12.2009";
// Items gain the history text.
inline constexpr std::string_view kVersionItemHistory = "06.10.2015";
// Items gain the comment.
inline constexpr std::string_view kVersionItemComment = "03.03.2019";
// The backset moves from the position to each sash.
inline constexpr std::string_view kVersionSashBackset = "23.07.2019";
// Items gain the side number, three reserved integers and the parent complect.
inline constexpr std::string_view kVersionItemSide = "26.12.2019";

}  // namespace dvk
