/*
 * Resolves the XDG folders. XdgFolder uses the variable only when it holds an absolute path.
 * Otherwise it appends the fallback to HomeFolder, which tries HOME first and then the password
 * entry of the real user id.
 */
#include "catalog/config/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/error.h"

namespace dvk {
namespace {

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset, and the password database is tried next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    throw Error("Не удалось определить домашнюю папку пользователя");
}

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    // Testing the first character for '/' rejects unset, empty and relative values alike.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return HomeFolder() / fallback;
}

}  // namespace

std::filesystem::path UserConfigRoot() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path UserDataRoot() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path UserCacheRoot() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace dvk
