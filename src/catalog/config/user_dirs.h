#pragma once
// The user's XDG folders: configuration ($XDG_CONFIG_HOME, else ~/.config), data
// ($XDG_DATA_HOME, else ~/.local/share) and cache ($XDG_CACHE_HOME, else ~/.cache). A relative XDG
// value is ignored, as the XDG rules say. Raises dvk::Error when neither the variable nor a home
// folder is known.
#include <filesystem>

namespace dvk {

std::filesystem::path UserConfigRoot();
std::filesystem::path UserDataRoot();
std::filesystem::path UserCacheRoot();

}  // namespace dvk
